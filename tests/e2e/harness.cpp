/*
 * Starts the game on an X display of its own and hands the test a window that is found, checked
 * and focused. The constructor goes in a fixed order: display, optional hook, game, window by
 * title, client size, focus; window_ is set only at the end, so ready() and grab() stay empty
 * after any earlier failure.
 */
#include "e2e/harness.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

// Applies the test's environment changes over the display's, and runs the game binary itself
// unless the options give a command, such as valgrind wrapped round it.
child_process start_game(const x_display& display, const game_options& options) {
    spawn_options spawn;
    spawn.environment = game_environment(display.environment(), options.environment);
    spawn.terminal_fd = options.terminal_fd;
    spawn.directory_fd = options.directory_fd;
    if (options.command.empty()) return child_process({RAETSEL_BINARY}, spawn);
    return child_process(options.command, spawn);
}

} // namespace

game_session::game_session(const game_options& options)
    : display_(options.display), title_(options.title), scale_(options.scale) {
    if (!display_.ready()) {
        ADD_FAILURE() << "no X display: " << display_.error();
        return;
    }
    // The hook sees the display before the game can connect to it.
    if (options.before_start) options.before_start(display_);
    game_ = start_game(display_, options);
    std::optional<x_window> window = wait_for_window(display_.connection(), title_, window_wait);
    if (!window) {
        report_no_window("titled \"" + title_ + "\"");
        return;
    }
    auto [width, height] = window_size(display_.connection(), *window);
    // At scale 2 the client area must be exactly twice screen_width by twice screen_height; any
    // other size leaves window_ at no_window.
    if (width != screen_width * scale_ || height != screen_height * scale_) {
        ADD_FAILURE() << "the client area is " << width << " x " << height << ", not "
                      << screen_width * scale_ << " x " << screen_height * scale_;
        return;
    }
    // A failed focus is reported, yet the window is still kept, so the session counts as ready.
    if (!focus_window(display_, *window)) ADD_FAILURE() << "cannot focus the game's window";
    window_ = *window;
}

std::optional<picture> game_session::grab() {
    if (window_ == no_window) return std::nullopt;
    std::optional<picture> shown =
        grab_window(display_.connection(), window_, screen_width * scale_, screen_height * scale_);
    if (!shown) return std::nullopt;
    return game_pixels(*shown, scale_);
}
