// The whole game played as a Wayland client: every level, the keys of
// another layout, and the end.
#include "e2e/harness/sway_session.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

TEST(wayland_play_through, all_four_levels_right_end_the_game_with_status_0_and_no_window) {
    sway_session session;
    ASSERT_TRUE(reach_level(session, 1));
    // Level 4's answer has the black square, typed as the character ■.
    ASSERT_TRUE(play_right_up_to(session, 4));
    screen_builder last = level_clue(4);
    last.answered(right_answer_4_bytes).line(praise_after_level(4));
    ASSERT_TRUE(session.expect_screen(last.screen()));
    expect_end_after_key(session);
}

TEST(wayland_play_through, a_wrong_answer_is_rebuked_and_ends_the_game) {
    sway_session session;
    ASSERT_TRUE(reach_level(session, 2));
    ASSERT_TRUE(session.type("WORM"));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder judged = level_clue(2);
    judged.answered("WORM").line(rebuke);
    ASSERT_TRUE(session.expect_screen(judged.screen()));
    expect_end_after_key(session);
}

} // namespace
