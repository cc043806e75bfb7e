/*
 * Holds the display-independent half of a game run: the game's environment, polling for expected
 * screens through the subclass's grab, and reporting failures together with how the game stands.
 * Both expect_screen overloads go through poll_screen; the fixed-screen one wraps its screen in a
 * function that ignores the grab. poll_screen is also handed whether the game still runs.
 */
#include "e2e/harness/game_run.hpp"

#include "e2e/harness/artefacts.hpp"
#include "e2e/harness/screen_poll.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

environment_changes game_environment(const environment_changes& display,
                                     const environment_changes& changes) {
    environment_changes environment = display;
    // The game's own entries follow the display's, so they replace any of the same name that the
    // display brings.
    environment.emplace_back("QZGFX", std::nullopt);
    environment.emplace_back("SDL_AUDIODRIVER", "dummy");
    for (const auto& change : changes) {
        // Each change first drops every entry of its name, so it overrides an earlier one, the two
        // above included, instead of adding a second entry for it.
        std::erase_if(environment, [&](const auto& c) { return c.first == change.first; });
        environment.push_back(change);
    }
    return environment;
}

std::optional<decoded_screen> game_run::screen() {
    std::optional<picture> image = grab();
    if (!image) return std::nullopt;
    return decode_screen(*image);
}

bool game_run::expect_screen(const expected_screen& expected, std::chrono::milliseconds timeout) {
    return expect_screen([&](const decoded_screen&) { return expected; }, timeout);
}

bool game_run::expect_screen(
    const std::function<expected_screen(const decoded_screen&)>& expected_for,
    std::chrono::milliseconds timeout) {
    screen_poll poll =
        poll_screen([&] { return grab(); }, [&] { return game_.running(); }, expected_for, timeout);
    if (poll.shown) return true;
    std::string heading = "the window does not show the expected screen:\n" + poll.difference;
    // A zero timeout only looks at the exit state, so a game that still runs adds no line.
    if (std::optional<int> status = game_.wait_exit(std::chrono::milliseconds(0)))
        heading += "the game has ended with status " + std::to_string(*status) + "\n";
    report_screen_failure(heading, poll);
    return false;
}

void game_run::report_no_window(std::string_view what) {
    std::optional<int> status = game_.wait_exit(std::chrono::milliseconds(0));
    ADD_FAILURE() << "no window " << what << " appeared; the game "
                  << (status ? "ended with status " + std::to_string(*status)
                             : std::string("still runs"));
}

void game_run::screenshot(std::string_view name) {
    const char* folder = std::getenv("RAETSEL_SCREENSHOTS");
    // With the variable unset or empty, no screenshot is taken and nothing fails.
    if (!folder || !*folder) return;
    std::optional<picture> image = grab();
    std::filesystem::path png = std::filesystem::path(folder) / (std::string(name) + ".png");
    std::filesystem::create_directories(png.parent_path());
    // A failed grab is reported the same way as a failed save.
    if (!image || !save_png(*image, png)) ADD_FAILURE() << "cannot save " << png;
}

void expect_end_after_key(game_run& run) {
    // ASSERT_TRUE returns from this function when the press fails, so the exit checks are skipped
    // then.
    ASSERT_TRUE(run.press({"Return"}));
    EXPECT_EQ(run.wait_exit(), 0);
    EXPECT_TRUE(run.window_gone());
}
