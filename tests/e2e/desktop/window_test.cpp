// The game on Wayland desktops that leave the window frame to it, GNOME's
// mutter and weston: the frame SDL draws through libdecor's plugin, its
// boxes, a whole game; and a compositor without a seat, where SDL cannot
// start.
#include "e2e/harness/artefacts.hpp"
#include "e2e/harness/desktop_session.hpp"
#include "e2e/harness/full_screen_view.hpp"
#include "e2e/harness/screen_compare.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string describe(const std::optional<window_frame>& f) {
    if (!f) return "no framed window";
    std::string text = "client area at " + std::to_string(f->client.x) + ", " +
                       std::to_string(f->client.y) + ", title bar " +
                       std::to_string(f->title_bar.height) + " px high, marks at";
    for (const title_mark& m : f->marks)
        text += " " + std::to_string(m.first) + "-" + std::to_string(m.last);
    return text;
}

std::string desktop_name(const ::testing::TestParamInfo<desktop_kind>& info) {
    return info.param == desktop_kind::mutter ? "mutter" : "weston";
}

class on_a_desktop : public ::testing::TestWithParam<desktop_kind> {};

TEST_P(on_a_desktop, the_window_has_a_title_bar_with_title_and_boxes_above_the_500_by_400_picture) {
    desktop_session session(GetParam());
    ASSERT_TRUE(session.ready());
    // Found by the title bar right above a client area of exactly 500 x 400
    // that shows the whole greeting.
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
    std::optional<window_frame> frame = session.wait_for_frame(has_title_and_three_boxes);
    EXPECT_TRUE(frame && has_title_and_three_boxes(*frame)) << describe(frame);
}

TEST_P(on_a_desktop, the_close_box_is_the_window_close_key_and_the_window_stays) {
    desktop_session session(GetParam());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    ASSERT_TRUE(session.click(title_box::close)) << describe(session.frame());
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
}

// Full screen, the output shows the greeting at a whole scale, black around.
void expect_full_screen_greeting(desktop_session& session) {
    EXPECT_EQ(wait_for_full_screen([&] { return session.grab_output(); }, greeting().screen()), "");
}

// mutter keeps the window maximised under full screen: without care the
// window came back from it maximised, in the corner. weston takes the focus
// away for the click and gives it back once it has maximised the window;
// it places the window anew when it comes back.
TEST_P(on_a_desktop, maximise_goes_full_screen_and_alt_enter_brings_back_the_unmaximised_window) {
    desktop_session session(GetParam());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    std::optional<window_frame> before = session.wait_for_frame(has_title_and_three_boxes);
    ASSERT_TRUE(before && has_title_and_three_boxes(*before)) << describe(before);
    bool back_in_place = GetParam() == desktop_kind::mutter;
    // A maximised window's title bar would span the output.
    auto as_before = [&](const window_frame& f) {
        return f.marks == before->marks && (!back_in_place || f.client == before->client);
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(session.click(title_box::maximise)) << describe(session.frame());
        expect_full_screen_greeting(session);
        // weston gives the keyboard to the title bar clicked, which full
        // screen hides: a player clicks the picture before typing again.
        ASSERT_TRUE(session.click_picture());
        ASSERT_TRUE(session.press({"alt+Return"}));
        std::optional<window_frame> after = session.wait_for_frame(as_before);
        EXPECT_TRUE(after && as_before(*after)) << describe(after);
        EXPECT_TRUE(session.expect_screen(greeting().screen()));
    }
    // Neither switch was a key for the game: the greeting still waits.
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
}

INSTANTIATE_TEST_SUITE_P(desktop, on_a_desktop,
                         ::testing::Values(desktop_kind::mutter, desktop_kind::weston),
                         desktop_name);

TEST(desktop_mutter, a_whole_game_with_the_black_squares_ends_with_status_0) {
    desktop_session session(desktop_kind::mutter);
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(play_right_up_to(session, 4));
    expect_end_after_key(session);
}

// weston's X11 back-end builds its key map from the X server's layout
// names, so the key the tests bind to the black square types nothing
// there: its whole game ends on level 4's rebuke.
TEST(desktop_weston, a_whole_game_up_to_level_4_ends_with_status_0) {
    desktop_session session(desktop_kind::weston);
    ASSERT_TRUE(reach_level(session, 4));
    ASSERT_TRUE(session.type("#"));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder judged = level_clue(4);
    judged.answered("#").lines(last_level_rebuke);
    ASSERT_TRUE(session.expect_screen(judged.screen()));
    expect_end_after_key(session);
}

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL crashes while it starts on a compositor without a seat; the game
// plays in the terminal instead, as without any display.
TEST(desktop_without_a_seat, the_game_plays_in_the_terminal) {
    nested_desktop desktop(desktop_kind::weston_headless);
    ASSERT_TRUE(desktop.ready()) << desktop.error();
    std::filesystem::path out = artefact_folder() / "seatless.txt";
    spawn_options spawn;
    spawn.environment = game_environment(desktop.environment(), {{"QZGFX", "wayland"}});
    // Standard input at its end: the greeting's key wait ends the game.
    std::optional<int> status =
        run_command({"sh", "-c", std::string("exec \"$0\" > \"$1\" 2>&1 < /dev/null"),
                     RAETSEL_BINARY, out.string()},
                    spawn);
    EXPECT_EQ(status, 0) << file_text(out);
    EXPECT_NE(file_text(out).find("Hallo und herzlich willkommen"), std::string::npos)
        << file_text(out);
}

} // namespace
