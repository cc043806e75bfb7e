// Keys in the browser's page: the editing keys, keys typed ahead, an answer
// that fills its row, characters beyond ASCII, a dead key, Tab, Alt+Enter.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

namespace {

// Each step types its text, presses its keys, then expects the answer and the cursor's column;
// with rows of 62 columns the 65 characters of "7" and long_line put ArrowUp at 65 - 62 = 3, a
// second ArrowUp stays on the first row, and ArrowDown returns to 65.
TEST(browser_keys, the_editing_keys_shape_the_answer_before_enter) {
    const std::string long_line = std::string(62, '-') + "ab";
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    // Tab pads to the next multiple of 8 ("xy" to 8 columns), Escape empties the answer, Ctrl+h
    // deletes as Backspace does, and Insert, PageUp, F1 and Ctrl+b leave answer and cursor as they
    // were.
    ASSERT_TRUE(play_steps(session, 1,
                           {
                               {"xy", {"Tab"}, "xy      ", 8},
                               {"", {"Escape"}, "", 0},
                               {"", {"Backspace"}, "", 0},
                               {"17", {"ArrowLeft"}, "17", 1},
                               {"", {"Backspace"}, "7", 0},
                               {"9", {"Home"}, "97", 0},
                               {"", {"Delete"}, "7", 0},
                               {"", {"ArrowRight"}, "7", 1},
                               {"x", {"ArrowLeft", "End"}, "7x", 2},
                               {"", {"Insert", "PageUp", "F1", "Ctrl+b"}, "7x", 2},
                               {"", {"Ctrl+h"}, "7", 1},
                               {long_line, {"ArrowUp"}, "7" + long_line, 3},
                               {"", {"ArrowUp"}, "7" + long_line, 3},
                               {"", {"ArrowDown"}, "7" + long_line, 65},
                               {"", {"Home", "Shift+Tab", "Escape"}, "", 0},
                           }));
    // The last step's Escape left the answer empty, so only the right answer is submitted, with
    // Ctrl+Enter standing in for Enter.
    ASSERT_TRUE(session.type(right_answer_1));
    ASSERT_TRUE(session.press({"Ctrl+Enter"}));
    EXPECT_TRUE(expect_praised(session, 1, "7"));
}

TEST(browser_keys, an_answer_ending_in_column_62_leaves_an_empty_row_before_the_message) {
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    EXPECT_TRUE(answer_in_column_62(session));
}

TEST(browser_keys, keys_typed_while_the_game_waits_go_to_the_next_answer) {
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.type(right_answer_1));
    ASSERT_TRUE(session.press({"Enter"}));
    ASSERT_TRUE(expect_praised(session, 1, "7"));
    // One key ends the wait; the others wait in the ring for the editor.
    ASSERT_TRUE(session.type("qWO"));
    // The q is spent ending the praise's wait and never reaches the editor; only "WO" shows in
    // level 2's answer.
    ASSERT_TRUE(session.expect_screen(level_clue(2).editing("WO").screen()));
    // The rest of the word is typed after the editor has already taken "WO", so the answer checked
    // is the whole "WORMS".
    ASSERT_TRUE(session.type("RMS"));
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(expect_praised(session, 2, "WORMS"));
}

TEST(browser_keys, letters_beyond_ascii_arrive_in_code_page_437) {
    // ä and ß from a German layout, é from a French one, the black square
    // from a key of no known position.
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.type("äßé■Ä"));
    // Each typed character becomes its single code page 437 byte, in the order typed.
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("\x84\xE1\x82\xFE\x8E").screen()));
}

TEST(browser_keys, a_dead_key_gives_nothing_and_the_composed_letter_one_code) {
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.press({"Dead´"}));
    // After the dead key, which adds nothing, the composed é arrives as one key and becomes one
    // byte; the x shows that nothing extra was queued.
    ASSERT_TRUE(session.press_key({"é", "KeyE", "é", 69, 0}));
    ASSERT_TRUE(session.type("x"));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("\x82x").screen()));
}

TEST(browser_keys, tab_is_the_games_and_keeps_the_focus) {
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    // Names the focused element by its tag and id, so the comparison below catches focus moving to
    // another element.
    constexpr std::string_view focused = "(e => e.tagName + '#' + e.id)(document.activeElement)";
    std::optional<json> focused_before = session.evaluate(focused);
    ASSERT_TRUE(session.type("a"));
    ASSERT_TRUE(session.press({"Tab", "Tab"}));
    // After "a" the first Tab pads to column 8 and the second to 16, which shows the page used
    // neither Tab to move the focus.
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("a" + std::string(15, ' ')).screen()));
    EXPECT_EQ(session.evaluate(focused), focused_before);
}

TEST(browser_keys, alt_enter_switches_to_full_screen_and_back_and_is_no_key) {
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.type("7"));
    ASSERT_TRUE(session.press({"Alt+Enter"}));
    EXPECT_TRUE(session.wait_until("document.fullscreenElement !== null"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("7").screen()));
    ASSERT_TRUE(session.press({"Alt+Enter"}));
    EXPECT_TRUE(session.wait_until("document.fullscreenElement === null"));
    ASSERT_TRUE(session.press({"Alt+Enter"}));
    EXPECT_TRUE(session.wait_until("document.fullscreenElement !== null"));
    // Left by the browser's own means, Alt+Enter enters full screen again.
    ASSERT_TRUE(session.evaluate("document.exitFullscreen().then(() => true)"));
    ASSERT_TRUE(session.press({"Alt+Enter"}));
    EXPECT_TRUE(session.wait_until("document.fullscreenElement !== null"));
    ASSERT_TRUE(session.press({"Alt+Enter"}));
    EXPECT_TRUE(session.wait_until("document.fullscreenElement === null"));
    // Enter submits "7", which shows that none of the Alt+Enter presses added anything to the
    // answer.
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(expect_praised(session, 1, "7"));
}

} // namespace
