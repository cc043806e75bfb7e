// One run of the game in a window, whatever display shows it: what checking
// its screens and playing its levels need.
#pragma once

#include "e2e/harness/cell_decode.hpp"
#include "e2e/harness/expected_screen.hpp"
#include "e2e/harness/picture.hpp"
#include "e2e/harness/playing.hpp"
#include "e2e/harness/process.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view game_title = "raetsel";

// Upper bounds for things to happen; checks poll, so a pass takes as long
// as the game needs.
inline constexpr auto window_wait = std::chrono::seconds(30);
inline constexpr auto screen_wait = std::chrono::seconds(8);
inline constexpr auto exit_wait = std::chrono::seconds(10);

// The game's environment: the display's, no QZGFX, the dummy audio driver,
// then changes.
environment_changes game_environment(const environment_changes& display,
                                     const environment_changes& changes);

class game_run {
  public:
    game_run() = default;
    game_run(const game_run&) = delete;
    game_run& operator=(const game_run&) = delete;
    virtual ~game_run() = default;

    // Whether the window is there to be played; the constructor has
    // reported why not.
    virtual bool ready() const = 0;
    // The client area, 500 x 400, as shown now.
    virtual std::optional<picture> grab() = 0;
    // Types UTF-8 text, a key press per character.
    virtual bool type(std::string_view text) = 0;
    // Presses keys by their keysym names, one after the other, modifiers
    // joined by '+': "Return", "U25A0", "alt+Return".
    virtual bool press(const std::vector<std::string>& keys) = 0;
    virtual bool window_gone() = 0;

    // Polls the window until it shows expected or timeout passes; then
    // reports the difference and saves the picture and the rows.
    bool expect_screen(const expected_screen& expected,
                       std::chrono::milliseconds timeout = screen_wait);
    // The same for a screen that depends on what is shown, such as a run of
    // repeated keys of any length: expected_for builds it from the grab.
    bool expect_screen(const std::function<expected_screen(const decoded_screen&)>& expected_for,
                       std::chrono::milliseconds timeout = screen_wait);
    std::optional<decoded_screen> screen();

    // The game's exit status, or nothing while it still runs.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout = exit_wait) {
        return game_.wait_exit(timeout);
    }
    int pid() const { return game_.pid(); }

    // Saves the window as <name>.png in the folder RAETSEL_SCREENSHOTS
    // names, when it is set.
    void screenshot(std::string_view name);

  protected:
    // A game still running when its display goes is killed first.
    void stop_game() { game_.stop(std::chrono::milliseconds(100)); }
    // Fails the test: no window that is what appeared, and how the game is.
    void report_no_window(std::string_view what);

    child_process game_;
};

// A key press at the game's last wait: the game ends with status 0 and its
// window goes.
void expect_end_after_key(game_run& run);
