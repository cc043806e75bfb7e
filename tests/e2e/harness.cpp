#include "e2e/harness.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

environment_changes game_environment(const x_display& display, const game_options& options) {
    environment_changes environment = display.environment();
    environment.emplace_back("QZGFX", std::nullopt);
    environment.emplace_back("SDL_AUDIODRIVER", "dummy");
    for (const auto& change : options.environment) {
        std::erase_if(environment, [&](const auto& c) { return c.first == change.first; });
        environment.push_back(change);
    }
    return environment;
}

child_process start_game(const x_display& display, const game_options& options) {
    spawn_options spawn;
    spawn.environment = game_environment(display, options);
    spawn.terminal_fd = options.terminal_fd;
    spawn.directory_fd = options.directory_fd;
    if (options.command.empty()) return child_process({RAETSEL_BINARY}, spawn);
    return child_process(options.command, spawn);
}

} // namespace

game_session::game_session(const game_options& options)
    : display_(options.display), title_(options.title) {
    if (!display_.ready()) {
        ADD_FAILURE() << "no X display: " << display_.error();
        return;
    }
    game_ = start_game(display_, options);
    std::optional<x_window> window = wait_for_window(display_.connection(), title_, window_wait);
    if (!window) {
        std::optional<int> status = game_.wait_exit(std::chrono::milliseconds(0));
        ADD_FAILURE() << "no window titled \"" << title_ << "\" appeared; the game "
                      << (status ? "ended with status " + std::to_string(*status)
                                 : std::string("still runs"));
        return;
    }
    auto [width, height] = window_size(display_.connection(), *window);
    if (width != screen_width || height != screen_height) {
        ADD_FAILURE() << "the client area is " << width << " x " << height << ", not "
                      << screen_width << " x " << screen_height;
        return;
    }
    if (!focus_window(display_, *window)) ADD_FAILURE() << "cannot focus the game's window";
    window_ = *window;
}

std::optional<picture> game_session::grab() {
    if (window_ == no_window) return std::nullopt;
    return grab_window(display_.connection(), window_, screen_width, screen_height);
}

std::optional<decoded_screen> game_session::screen() {
    std::optional<picture> image = grab();
    if (!image) return std::nullopt;
    return decode_screen(*image);
}

bool game_session::expect_screen(const expected_screen& expected,
                                 std::chrono::milliseconds timeout) {
    return expect_screen([&](const decoded_screen&) { return expected; }, timeout);
}

bool game_session::expect_screen(
    const std::function<expected_screen(const decoded_screen&)>& expected_for,
    std::chrono::milliseconds timeout) {
    screen_poll poll =
        poll_screen([&] { return grab(); }, [&] { return game_.running(); }, expected_for, timeout);
    if (poll.shown) return true;
    std::string heading = "the window does not show the expected screen:\n" + poll.difference;
    if (std::optional<int> status = game_.wait_exit(std::chrono::milliseconds(0)))
        heading += "the game has ended with status " + std::to_string(*status) + "\n";
    report_screen_failure(heading, poll);
    return false;
}

void game_session::screenshot(std::string_view name) {
    const char* folder = std::getenv("RAETSEL_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::optional<picture> image = grab();
    std::filesystem::path png = std::filesystem::path(folder) / (std::string(name) + ".png");
    std::filesystem::create_directories(png.parent_path());
    if (!image || !save_png(*image, png)) ADD_FAILURE() << "cannot save " << png;
}

void expect_end_after_key(game_session& session) {
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_EQ(session.wait_exit(), 0);
    EXPECT_TRUE(session.window_gone());
}
