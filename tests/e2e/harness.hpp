// The end-to-end harness: the real game in its own X server, typed at with
// real key presses, its window read back cell by cell.
#pragma once

#include "e2e/harness/artefacts.hpp"
#include "e2e/harness/cell_decode.hpp"
#include "e2e/harness/expected_screen.hpp"
#include "e2e/harness/game_run.hpp"
#include "e2e/harness/picture.hpp"
#include "e2e/harness/playing.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/screen_compare.hpp"
#include "e2e/harness/screen_poll.hpp"
#include "e2e/harness/typing.hpp"
#include "e2e/harness/window_find.hpp"
#include "e2e/harness/x_display.hpp"

#include <functional>
#include <string>
#include <vector>

struct game_options {
    display_options display;
    // Changes to the game's environment after the defaults: no QZGFX, the
    // dummy audio driver.
    environment_changes environment;
    // The command that starts the game; empty for the game itself. A
    // window is looked for by title, which the program's file name gives.
    std::vector<std::string> command;
    std::string title{game_title};
    // The whole number of device pixels per game pixel the desktop's scale
    // gives: the client area is that many times 500 x 400.
    int scale = 1;
    // As spawn_options has them: the terminal it is started from, the
    // directory it starts in.
    int terminal_fd = -1;
    int directory_fd = -1;
    // Runs once the display is up, before the game starts.
    std::function<void(const x_display&)> before_start;
};

// One run of the game on an X display of its own, its window found and
// focused.
class game_session : public game_run {
  public:
    explicit game_session(const game_options& options = {});
    ~game_session() override { stop_game(); }

    bool ready() const override { return window_ != no_window; }
    // The game's pixels, each checked to be a whole block at the scale.
    std::optional<picture> grab() override;
    bool type(std::string_view text) override { return type_text(display_, text); }
    bool press(const std::vector<std::string>& keys) override { return press_keys(display_, keys); }
    bool window_gone() override {
        return wait_for_window_gone(display_.connection(), title_, exit_wait);
    }

    void close_box() { send_close_request(display_.connection(), window_); }
    bool window_exists() { return find_window(display_.connection(), title_) != no_window; }

    x_display& display() { return display_; }
    x_window window() const { return window_; }
    int scale() const { return scale_; }

  private:
    x_display display_;
    std::string title_;
    int scale_ = 1;
    x_window window_ = no_window;
};
