// Editing an answer in the real window, keys typed ahead, an answer that
// fills its row, and the close box.
#include "e2e/harness.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

// Whatever the steps in x_editing_steps type and erase, the answer they leave must be 7, since
// Return then has to earn level 1's praise.
TEST(editing, the_editing_keys_shape_the_answer_before_enter) {
    game_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(play_steps(session, 1, x_editing_steps));
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(expect_praised(session, 1, "7"));
}

// The game is first brought to level 1, because answer_in_column_62 works on level 1's prompt.
TEST(editing, an_answer_ending_in_column_62_leaves_an_empty_row_before_the_message) {
    game_session session;
    ASSERT_TRUE(reach_level(session, 1));
    EXPECT_TRUE(answer_in_column_62(session));
}

// Two keys pressed while level 1's praise waits: the first only ends that wait, and the second
// goes to level 2's answer.
struct ahead_case {
    const char* name;
    std::vector<std::string> keys; // while the level-1 praise waits
    std::string shown;             // what then stands after the level-2 prompt
    bool submitted;                // the second key was Enter
};

// Parameterised tests print just the case name, so failures read as a_character or enter.
void PrintTo(const ahead_case& c, std::ostream* out) {
    *out << c.name;
}

class typed_ahead : public ::testing::TestWithParam<ahead_case> {};

TEST_P(typed_ahead, the_second_key_of_a_wait_goes_to_the_next_answer) {
    const ahead_case& c = GetParam();
    game_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.type(right_answer_1));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder praised = level_clue(1);
    ASSERT_TRUE(session.expect_screen(praised.answered("7").line(praise_after_level(1)).screen()));
    // Both keys go in one press, so the second one arrives before level 2's prompt is drawn and
    // must still count.
    ASSERT_TRUE(session.press(c.keys));
    screen_builder next = level_clue(2);
    // With Enter as the second key, the empty answer is judged and rebuked, and the game then ends
    // after one more key.
    if (c.submitted) {
        ASSERT_TRUE(session.expect_screen(next.answered("").line(rebuke).screen()));
        expect_end_after_key(session);
    } else {
        EXPECT_TRUE(session.expect_screen(next.editing(c.shown).screen()));
    }
}

// For example, {"q", "x"} leaves "x" in level 2's edit line, while {"q", "Return"} submits "" at
// once.
INSTANTIATE_TEST_SUITE_P(keys, typed_ahead,
                         ::testing::Values(ahead_case{"a_character", {"q", "x"}, "x", false},
                                           ahead_case{"enter", {"q", "Return"}, "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(close_box, counts_as_a_key_while_the_game_waits_and_is_ignored_while_editing) {
    game_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    // At the greeting, the close box acts as the key that moves on to level 1.
    session.close_box();
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.type("7"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("7").screen()));
    // While editing, the close box is ignored: the following x appends to 7, and the window stays.
    session.close_box();
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("7x").screen()));
    EXPECT_TRUE(session.window_exists());
    // BackSpace drops the x, so the answer 7 is what gets submitted.
    ASSERT_TRUE(session.press({"BackSpace", "Return"}));
    screen_builder praised = level_clue(1);
    ASSERT_TRUE(session.expect_screen(praised.answered("7").line(praise_after_level(1)).screen()));
    session.close_box();
    ASSERT_TRUE(session.expect_screen(level_clue(2).editing("").screen()));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder judged = level_clue(2);
    ASSERT_TRUE(session.expect_screen(judged.answered("").line(rebuke).screen()));
    // After the rebuke, the close box is the final key: the process exits with status 0 and its
    // window goes.
    session.close_box();
    EXPECT_EQ(session.wait_exit(), 0);
    EXPECT_TRUE(session.window_gone());
}

TEST(close_box, the_window_managers_close_command_counts_as_a_key) {
    // Openbox takes Alt+F4 for itself and asks the window to close.
    game_options options;
    options.display.window_manager = true;
    game_session session(options);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    // The close request ends the greeting's wait like any key, and afterwards the game keeps its
    // window.
    ASSERT_TRUE(session.press({"alt+F4"}));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.type("7"));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder praised = level_clue(1);
    EXPECT_TRUE(session.expect_screen(praised.answered("7").line(praise_after_level(1)).screen()));
    EXPECT_TRUE(session.window_exists());
}

} // namespace
