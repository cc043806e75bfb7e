// The page on a phone: a tap on the picture brings up the on-screen
// keyboard, whose text arrives as input events and whose Backspace may come
// as nothing but one.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

namespace {

page_options on_a_phone() {
    page_options options;
    options.touch = true;
    return options;
}

TEST(browser_touch, the_whole_game_plays_by_taps_and_text_input) {
    browser_session session(on_a_phone());
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(play_right_up_to(session, 4));
    // The field only carries the keyboard's text to the game; nothing stays.
    EXPECT_EQ(session.evaluate("document.getElementById('keys').value"), "");
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(session.ended());
}

TEST(browser_touch, a_composed_letter_counts_once_and_backspace_may_be_an_input_event) {
    browser_session session(on_a_phone());
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.compose("e"));
    ASSERT_TRUE(session.compose("é"));
    ASSERT_TRUE(session.insert_text("é"));
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("\x82x").screen()));
    ASSERT_TRUE(session.delete_backward_by_input());
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("\x82").screen()));
    ASSERT_TRUE(session.delete_backward_by_input());
    ASSERT_TRUE(session.press({"Backspace"}));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.type("7"));
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(expect_praised(session, 1, "7"));
}

} // namespace
