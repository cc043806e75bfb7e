// The terminal's line editor: what keys do to the line, and what of it the
// row shows.
#include "platform/terminal/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

constexpr std::int32_t left = 0x4BFF, right = 0x4DFF, home = 0x47FF, end = 0x4FFF;
constexpr std::int32_t delete_key = 0x53FF, up = 0x48FF, insert = 0x52FF, f1 = 0x3BFF;
constexpr std::int32_t window_close = 0x6BFF;
// Plain keys arrive as their byte values. The 1 and 31 in the table below are control bytes that
// the editor gives no meaning.
constexpr std::int32_t backspace = 8, tab = 9, enter = 13, esc = 27, ctrl_u = 21, ctrl_d = 4;

// Text is typed byte by byte; a number is one key.
using step = std::variant<std::string, std::int32_t>;

// Builds an editor with the two-byte prompt " >" and 2 as the column after it. Each step is fed in
// order, and text goes through as unsigned bytes, so bytes above 127 arrive as keys 128 to 255 and
// not as negative numbers.
line_editor editor_after(const std::vector<step>& steps, std::int32_t width = 80) {
    line_editor e = line_editor_for(" >", 2, width);
    // Sets the room for the width before any key lands; what it returns is not needed here.
    editor_resize(e, width);
    for (const step& s : steps) {
        if (const auto* text = std::get_if<std::string>(&s))
            for (char c : *text) editor_apply_key(e, static_cast<unsigned char>(c));
        else
            editor_apply_key(e, std::get<std::int32_t>(s));
    }
    return e;
}

// One table row: the steps, then the whole line and the cursor index expected after them.
struct editing_case {
    const char* name;
    std::vector<step> steps;
    std::string text;
    std::size_t index;
};

// Tab pads with blanks up to the next multiple of 8. From index 5, three blanks reach 8. From
// index 8, which is already a stop, a full eight blanks reach 16. Left, Home and Backspace at the
// line's edges change nothing and, unlike Delete at the end, do not ring.
const std::vector<editing_case> editing_cases = {
    {"typing", {"abc"}, "abc", 3},
    {"Left and Backspace", {"17", left, backspace}, "7", 0},
    {"insert in the middle", {"ab", left, "X"}, "aXb", 2},
    {"Home and Delete", {"abc", home, delete_key}, "bc", 0},
    {"Delete in the middle pulls the rest", {"abcd", left, left, delete_key}, "abd", 2},
    {"End after Home", {"abc", home, end}, "abc", 3},
    {"Right stops at the end", {"ab", right, right}, "ab", 2},
    {"Left stops at the start", {"ab", home, left}, "ab", 0},
    {"Backspace at the start", {"ab", home, backspace}, "ab", 0},
    {"Esc clears", {"abc", left, esc}, "", 0},
    {"Ctrl+U clears", {"abc", ctrl_u, "7"}, "7", 1},
    {"Tab at index 5", {"abcde", tab}, "abcde   ", 8},
    {"Tab at index 8", {"abcdefgh", tab}, "abcdefgh        ", 16},
    {"bytes above 127 as they are", {"#\xFE\xFE"}, "#\xFE\xFE", 3},
    {"byte 255 as it is", {"a\xFF"}, "a\xFF", 2},
    {"keys without a meaning", {"ab", up, insert, f1, window_close, 1, 31}, "ab", 2},
    {"Ctrl+D inside a line", {"ab", ctrl_d}, "ab", 2},
};

TEST(line_editor, keys_edit_the_line) {
    for (const editing_case& c : editing_cases) {
        // Every case must leave the line unfinished and silent; the trace names the case that
        // fails.
        SCOPED_TRACE(c.name);
        line_editor e = editor_after(c.steps);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.index, c.index);
        EXPECT_FALSE(e.finished);
        EXPECT_FALSE(e.bell);
    }
}

TEST(line_editor, enter_and_line_feed_finish_with_the_cursor_at_the_end) {
    // 13 and 10 both finish the line, and the cursor goes to the end even from Home, so "abc" ends
    // with index 3.
    for (std::int32_t key : {enter, 10}) {
        line_editor e = editor_after({"abc", home, key});
        EXPECT_TRUE(e.finished);
        EXPECT_EQ(e.text, "abc");
        EXPECT_EQ(e.index, 3u);
    }
}

TEST(line_editor, delete_at_the_end_rings_and_changes_nothing) {
    line_editor e = editor_after({"ab", delete_key});
    EXPECT_TRUE(e.bell);
    EXPECT_EQ(e.text, "ab");
}

TEST(line_editor, ctrl_d_on_an_empty_line_ends_the_input) {
    // Ctrl+D ends the input only on an empty line, even one emptied by Esc; inside text the table
    // shows it does nothing.
    EXPECT_TRUE(editor_after({ctrl_d}).input_ended);
    EXPECT_TRUE(editor_after({"ab", esc, ctrl_d}).input_ended);
}

// Whatever is typed, the byte at the cursor stays in view, and the room is
// used before the line scrolls.
TEST(line_editor, a_long_line_scrolls_so_the_cursor_stays_in_view) {
    const std::int32_t width = 20; // room for 17 bytes after " >"
    line_editor e = editor_after({}, width);
    // The room is the width less the text column and one free last column: 20 − 2 − 1 = 17.
    ASSERT_EQ(editor_room(e), 17);
    const std::vector<std::int32_t> keys = {'a',   'b',       'c',        left, home, end,
                                            right, backspace, delete_key, 'x',  left, left};
    for (int n = 0; n < 400; ++n) {
        // n * 7 % 11 walks all 11 keys in a fixed mixed order, since 7 and 11 share no factor. For
        // n = 0, 1 and 2 it picks 'a', Backspace and Left. The extra 'z' on every third step makes
        // the line outgrow the room.
        editor_apply_key(e, keys[static_cast<std::size_t>(n * 7 % 11)]);
        if (n % 3 == 0) editor_apply_key(e, 'z');
        SCOPED_TRACE("after key " + std::to_string(n));
        // The cursor must stay inside the 17 shown cells: the offset is at or before it, and fewer
        // than 17 bytes stand to its left.
        ASSERT_LE(e.offset, e.index);
        ASSERT_LT(e.index - e.offset, 17u);
        std::size_t shown = std::min<std::size_t>(e.text.size() - e.offset, 17);
        ASSERT_TRUE(shown == 17 || e.text.size() + 1 - e.offset <= 17) << "room left unused";
    }
}

TEST(line_editor, the_drawing_redraws_the_row_and_puts_the_cursor_on_the_byte) {
    line_editor e = editor_after({"#\xFE\xFE", left});
    // Carriage return, the prompt, the text as UTF-8, erase to the row's end, carriage return
    // again, then cursor forward 4, which is the prompt's 2 plus index 2 after Left.
    EXPECT_EQ(editor_drawing(e), "\r >#■■\x1b[K\r\x1b[4C");
}

TEST(line_editor, the_drawing_shows_the_part_in_view) {
    line_editor e = editor_after({std::string(30, 'a') + "bcd"}, 20);
    // 33 bytes with the cursor past the end need offset 17 to keep index − offset at 16. That
    // shows 13 'a' and "bcd" and puts the cursor at column 2 + 16 = 18. Home scrolls back to
    // offset 0 and fills all 17 cells.
    EXPECT_EQ(editor_drawing(e), "\r >" + std::string(13, 'a') + "bcd\x1b[K\r\x1b[18C");
    editor_apply_key(e, home);
    EXPECT_EQ(editor_drawing(e), "\r >" + std::string(17, 'a') + "\x1b[K\r\x1b[2C");
}

TEST(line_editor, a_prompt_after_other_text_keeps_that_text) {
    // Text already stands before the prompt on this row, and 12 is the column after "? ". The
    // prompt therefore starts at column 10, and the drawing moves right 10 columns instead of
    // rewriting from column 0. The cursor lands at 10 + 2 + 1 = 13.
    line_editor e = line_editor_for("? ", 12, 80);
    editor_resize(e, 80);
    editor_apply_key(e, 'a');
    EXPECT_EQ(e.prompt_column, 10);
    EXPECT_EQ(editor_drawing(e), "\r\x1b[10C? a\x1b[K\r\x1b[13C");
}

TEST(line_editor, too_little_room_after_the_prompt_moves_the_line_to_a_row_of_its_own) {
    // The prompt would end at column 80 of 80, leaving no room. The first resize therefore moves
    // the line to a row of its own and returns true; the second finds it there already and returns
    // false.
    line_editor e = line_editor_for(" >", 78, 80);
    EXPECT_TRUE(editor_resize(e, 80));
    EXPECT_EQ(e.prompt_column, 0);
    EXPECT_EQ(editor_text_column(e), 2);
    EXPECT_FALSE(editor_resize(e, 80));
}

TEST(line_editor, narrowing_keeps_the_cursor_in_view) {
    // 70 bytes fit the 77 cells of width 80, so nothing scrolls. At width 40 the room is 37, and
    // the cursor at index 70 may keep only 36 bytes to its left, so the offset becomes 34.
    line_editor e = editor_after({std::string(70, 'x')}, 80);
    EXPECT_EQ(e.offset, 0u);
    EXPECT_FALSE(editor_resize(e, 40));
    EXPECT_EQ(editor_room(e), 37);
    EXPECT_EQ(e.index - e.offset, 36u);
    editor_resize(e, 80);
    EXPECT_EQ(e.offset, 0u) << "widening shows the whole line again";
}

} // namespace
