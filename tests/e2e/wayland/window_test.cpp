// The game's own window on a real Wayland compositor: its size, title and
// place, full screen, a size given from outside, the close request.
#include "e2e/harness/full_screen_view.hpp"
#include "e2e/harness/screen_compare.hpp"
#include "e2e/harness/sway_session.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

std::string describe(const sway_view& v) {
    auto text = [](const area& a) {
        return std::to_string(a.width) + " x " + std::to_string(a.height) + " at " +
               std::to_string(a.x) + ", " + std::to_string(a.y);
    };
    return "content " + text(v.content) + ", own size " + text(v.geometry) +
           (v.floating ? ", floating" : ", tiled") + (v.full_screen ? ", full screen" : "");
}

// Floating at 500 x 400, in the middle of the output as sway places it.
bool windowed_and_centred(const sway_view& v) {
    return v.floating && !v.full_screen && v.content.width == screen_width &&
           v.content.height == screen_height &&
           std::abs(v.content.x - (sway_output_width - screen_width) / 2) <= 2 &&
           std::abs(v.content.y - (sway_output_height - screen_height) / 2) <= 2;
}

bool full_output(const sway_view& v) {
    return v.full_screen && v.content == area{0, 0, sway_output_width, sway_output_height};
}

// Full screen, the window shows the greeting at scale 2 on the 1280 x 1024
// output, centred, crisp, black around.
void expect_full_screen_greeting(sway_session& session) {
    std::optional<sway_view> view = session.wait_for_view(full_output);
    ASSERT_TRUE(view && full_output(*view)) << (view ? describe(*view) : "no window");
    EXPECT_EQ(wait_for_full_screen(
                  [&] {
                      return session.display().grab({0, 0, sway_output_width, sway_output_height});
                  },
                  greeting().screen()),
              "");
}

// Back at its own size, the window shows the greeting 1:1.
void expect_windowed_greeting(sway_session& session) {
    std::optional<sway_view> view = session.wait_for_view(windowed_and_centred);
    ASSERT_TRUE(view && windowed_and_centred(*view)) << (view ? describe(*view) : "no window");
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

// The same, and the greeting still waits for its key.
void expect_windowed_greeting_still_waiting(sway_session& session) {
    expect_windowed_greeting(session);
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
}

TEST(wayland_window, is_a_fixed_500_by_400_window_titled_with_the_program_name) {
    sway_session session;
    ASSERT_TRUE(session.ready());
    std::optional<sway_view> view = session.wait_for_view(windowed_and_centred);
    ASSERT_TRUE(view);
    // A compositor told that the size is fixed floats the window, as sway
    // does, instead of tiling it over the output.
    EXPECT_TRUE(windowed_and_centred(*view)) << describe(*view);
    EXPECT_EQ(view->title, game_title);
    EXPECT_TRUE(view->focused);
    // The screen saver stays off while the game runs.
    EXPECT_TRUE(view->idle_inhibited);
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

TEST(wayland_window, a_size_given_from_outside_is_followed_and_the_fixed_size_shows_1_to_1) {
    sway_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    // Tiled, the window is offered the whole output; floating again, its
    // own size.
    ASSERT_TRUE(session.display().command("[app_id=raetsel] floating disable"));
    std::optional<sway_view> tiled = session.wait_for_view([](const sway_view& v) {
        return !v.floating && v.geometry.width == screen_width &&
               v.geometry.height == screen_height;
    });
    ASSERT_TRUE(tiled);
    EXPECT_FALSE(tiled->floating) << describe(*tiled);
    // The window keeps its own size in the tile.
    EXPECT_EQ(tiled->geometry.width, screen_width) << describe(*tiled);
    EXPECT_EQ(tiled->geometry.height, screen_height) << describe(*tiled);
    ASSERT_TRUE(session.display().command("[app_id=raetsel] floating enable"));
    expect_windowed_greeting_still_waiting(session);
}

// One switch between windowed and full screen, by Alt+Enter or by the
// compositor's own command, and which the window then is.
struct switch_step {
    std::string sway_command; // empty: Alt+Enter
    bool full_screen;
};

struct switch_case {
    const char* name;
    std::vector<switch_step> steps;
};

void PrintTo(const switch_case& c, std::ostream* out) {
    *out << c.name;
}

class full_screen_switches : public ::testing::TestWithParam<switch_case> {};

// Every case ends windowed, with the greeting still waiting: Alt+Enter is
// no key for the game.
TEST_P(full_screen_switches, show_the_picture_at_a_whole_scale_and_back_at_1_to_1) {
    sway_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    for (const switch_step& step : GetParam().steps) {
        SCOPED_TRACE(step.sway_command.empty() ? "Alt+Enter" : step.sway_command);
        if (step.sway_command.empty())
            ASSERT_TRUE(session.press({"alt+Return"}));
        else
            ASSERT_TRUE(session.display().command(step.sway_command));
        if (step.full_screen)
            expect_full_screen_greeting(session);
        else
            expect_windowed_greeting(session);
        if (HasFailure()) return;
    }
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
}

const std::string compositor_full = "[app_id=raetsel] fullscreen enable";
const std::string compositor_windowed = "[app_id=raetsel] fullscreen disable";

const switch_case switch_cases[] = {
    {"alt_enter_there_and_back", {{"", true}, {"", false}}},
    // As a compositor's own full-screen key does it; the next switch goes
    // the other way.
    {"compositor_there_alt_enter_back", {{compositor_full, true}, {"", false}}},
    {"alt_enter_there_compositor_back",
     {{"", true}, {compositor_windowed, false}, {"", true}, {"", false}}},
};

INSTANTIATE_TEST_SUITE_P(wayland_window, full_screen_switches, ::testing::ValuesIn(switch_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(wayland_window, the_close_request_ends_a_key_wait_and_the_window_stays) {
    sway_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    // What a close box or a compositor's kill binding sends.
    ASSERT_TRUE(session.display().command("[app_id=raetsel] kill"));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    EXPECT_TRUE(session.view());
}

} // namespace
