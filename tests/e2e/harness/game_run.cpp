#include "e2e/harness/game_run.hpp"

#include "e2e/harness/artefacts.hpp"
#include "e2e/harness/screen_compare.hpp"
#include "riddle/screens.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);

// Types a right answer of a level and presses Enter.
bool type_right_answer(game_run& run, int level) {
    switch (level) {
    case 1: return run.type(right_answer_1) && run.press({"Return"});
    case 2: return run.type(right_answer_2) && run.press({"Return"});
    case 3: return run.type(right_answer_3) && run.press({"Return"});
    default: return run.type("#") && run.press({"U25A0", "U25A0", "Return"});
    }
}

std::string_view right_answer_bytes(int level) {
    switch (level) {
    case 1: return right_answer_1;
    case 2: return right_answer_2;
    case 3: return right_answer_3;
    default: return right_answer_4_bytes;
    }
}

} // namespace

environment_changes game_environment(const environment_changes& display,
                                     const environment_changes& changes) {
    environment_changes environment = display;
    environment.emplace_back("QZGFX", std::nullopt);
    environment.emplace_back("SDL_AUDIODRIVER", "dummy");
    for (const auto& change : changes) {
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
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<picture> image;
    expected_screen expected;
    std::string difference = "the window could not be grabbed\n";
    for (;;) {
        image = grab();
        if (image) {
            decoded_screen decoded = decode_screen(*image);
            expected = expected_for(decoded);
            difference = screen_difference(expected, decoded);
        }
        if (difference.empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline || !game_.running()) break;
        std::this_thread::sleep_for(poll_interval);
    }
    report_failure(expected, image, difference);
    return false;
}

void game_run::report_failure(const expected_screen& expected, const std::optional<picture>& image,
                              const std::string& difference) {
    std::string report = "the window does not show the expected screen:\n" + difference;
    if (std::optional<int> status = game_.wait_exit(std::chrono::milliseconds(0)))
        report += "the game has ended with status " + std::to_string(*status) + "\n";
    report += "expected rows: " + save_artefact("expected.txt", readable_screen(expected)).string();
    if (image) {
        report += "\ndecoded rows: " +
                  save_artefact("decoded.txt", readable_screen(decode_screen(*image))).string();
        std::filesystem::path png = artefact_folder() / "screen.png";
        if (save_png(*image, png)) report += "\npicture: " + png.string();
    }
    ADD_FAILURE() << report;
}

void game_run::report_no_window(std::string_view what) {
    std::optional<int> status = game_.wait_exit(std::chrono::milliseconds(0));
    ADD_FAILURE() << "no window " << what << " appeared; the game "
                  << (status ? "ended with status " + std::to_string(*status)
                             : std::string("still runs"));
}

void game_run::screenshot(std::string_view name) {
    const char* folder = std::getenv("RAETSEL_SCREENSHOTS");
    if (!folder || !*folder) return;
    std::optional<picture> image = grab();
    std::filesystem::path png = std::filesystem::path(folder) / (std::string(name) + ".png");
    std::filesystem::create_directories(png.parent_path());
    if (!image || !save_png(*image, png)) ADD_FAILURE() << "cannot save " << png;
}

bool pass_greeting(game_run& run) {
    return run.ready() && run.expect_screen(greeting().screen()) && run.press({"Return"}) &&
           run.expect_screen(level_clue(1).editing("").screen());
}

bool play_right_up_to(game_run& run, int last) {
    for (int level = 1; level <= last; ++level) {
        if (!type_right_answer(run, level)) return false;
        screen_builder praised = level_clue(level);
        praised.answered(right_answer_bytes(level)).line(praise_after_level(level));
        if (!run.expect_screen(praised.screen())) return false;
        if (level == 4) return true;
        if (!run.press({"Return"}) ||
            !run.expect_screen(level_clue(level + 1).editing("").screen()))
            return false;
    }
    return true;
}

bool reach_level(game_run& run, int level) {
    return pass_greeting(run) && play_right_up_to(run, level - 1);
}

void expect_end_after_key(game_run& run) {
    ASSERT_TRUE(run.press({"Return"}));
    EXPECT_EQ(run.wait_exit(), 0);
    EXPECT_TRUE(run.window_gone());
}
