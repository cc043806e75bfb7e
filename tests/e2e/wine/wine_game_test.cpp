// The Windows game under Wine, played as in the Linux window: the whole game
// right and wrong, the editing keys, keys typed ahead, the close box.
#include "e2e/wine/wine_session.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

// Goes from the greeting through all four levels answered right; the greeting is saved as a
// screenshot on the way, and Return is the key that leaves it for level 1's empty answer line.
TEST(wine_play_through, all_four_levels_right_end_the_game_with_status_0) {
    wine_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    session.screenshot("windows_greeting");
    ASSERT_TRUE(session.press({"Return"}));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(play_right_up_to(session, 4));
    expect_end_after_key(session);
}

class wine_wrong_answer : public ::testing::TestWithParam<int> {};

// The wrong answer is always the single letter x, entered with Return, on whichever level the
// parameter names.
TEST_P(wine_wrong_answer, is_rebuked_and_ends_the_game_with_status_0) {
    const int level = GetParam();
    wine_session session;
    ASSERT_TRUE(reach_level(session, level));
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder judged = level_clue(level);
    judged.answered("x");
    // Level 4 adds its several rebuke lines under the answer; levels 1 to 3 add the one shared
    // rebuke line.
    if (level == 4)
        for (std::string_view line : last_level_rebuke) judged.line(line);
    else
        judged.line(rebuke);
    ASSERT_TRUE(session.expect_screen(judged.screen()));
    expect_end_after_key(session);
}

// Range's end is exclusive, so the levels run 1, 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(level, wine_wrong_answer, ::testing::Range(1, 5));

TEST(wine_editing, the_editing_keys_shape_the_answer_before_enter) {
    wine_session session;
    ASSERT_TRUE(reach_level(session, 1));
    // The shared editing steps must leave the answer at 7, since Return is then expected to bring
    // level 1's praise for 7.
    ASSERT_TRUE(play_steps(session, 1, x_editing_steps));
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(expect_praised(session, 1, "7"));
}

TEST(wine_editing, a_key_typed_while_the_praise_waits_goes_to_the_next_answer) {
    wine_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.type(right_answer_1));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder praised = level_clue(1);
    ASSERT_TRUE(session.expect_screen(praised.answered("7").line(praise_after_level(1)).screen()));
    // The q only ends the wait after the praise; the x is the first key of level 2's answer, so
    // the screen shows it in the editing line.
    ASSERT_TRUE(session.press({"q", "x"}));
    EXPECT_TRUE(session.expect_screen(level_clue(2).editing("x").screen()));
}

TEST(wine_close_box, counts_as_a_key_while_the_game_waits_and_is_ignored_while_editing) {
    wine_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    // At the greeting the close box acts as a key and moves on to level 1.
    session.close_box();
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.type("7"));
    // While editing it is ignored: the x after it lands beside the 7, and the window stays open.
    session.close_box();
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("7x").screen()));
    EXPECT_TRUE(session.window_exists());
    ASSERT_TRUE(session.press({"BackSpace", "Return"}));
    screen_builder praised = level_clue(1);
    ASSERT_TRUE(session.expect_screen(praised.answered("7").line(praise_after_level(1)).screen()));
    // Openbox takes Alt+F4 for itself and asks the window to close.
    ASSERT_TRUE(session.press({"alt+F4"}));
    ASSERT_TRUE(session.expect_screen(level_clue(2).editing("").screen()));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder judged = level_clue(2);
    ASSERT_TRUE(session.expect_screen(judged.answered("").line(rebuke).screen()));
    // After the rebuke for the empty answer, the close box is the key that ends the game with
    // status 0 and removes the window.
    session.close_box();
    EXPECT_EQ(session.wait_exit(), 0);
    EXPECT_TRUE(session.window_gone());
}

} // namespace
