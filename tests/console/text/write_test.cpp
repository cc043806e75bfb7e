/*
 * Tests console_write and print_text on a 62-column, 50-row text screen read back through
 * text_screen. The cases cover wrapping and the wrap left pending in the last cell, scrolling,
 * tabs, backspace, the cursor mark byte 255, the bell, changed pixel-row flags, colours, a
 * narrower text view, several pages and tiny screens. Most cases then check rows, cursor and
 * picture_mismatch, so a cell record and its pixels must never drift apart. cursor() reads as
 * (column, row), while cursor_set takes the row first.
 */
#include "text_screen.hpp"

#include "console/text/text_view.hpp"
#include "console/window/drawing_context.hpp"
#include "console/window/platform.hpp"

#include <map>
#include <string_view>

using namespace std::string_view_literals;

namespace {

using write_test = text_screen;

// A text whose bytes tell their place: A, B, C ... Z, A, ...
std::string lettered(int n) {
    std::string s;
    // Byte i is letter i mod 26, so the 63rd byte (i = 62) is 'K', which is why one_over expects
    // "K" in row 2.
    for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

std::vector<std::string> expected_rows(const std::map<int, std::string>& rows) {
    // All 50 text rows; rows the map leaves out are expected empty.
    std::vector<std::string> all(50);
    for (const auto& [r, text] : rows) all[static_cast<std::size_t>(r - 1)] = text;
    return all;
}

struct wrap_case {
    const char* name;
    int start_row;
    int length;
    int mask;
    std::map<int, std::string> rows; // "m" marks the row above the start
    std::pair<int, int> cursor;
};

class wrapping : public text_screen, public ::testing::WithParamInterface<wrap_case> {};

TEST_P(wrapping, leaves_rows_and_cursor) {
    const wrap_case& c = GetParam();
    // The mark in the row above shows how far the screen scrolled: in full_row_50 it moves from 49
    // to 47, two scrolls, one for the wrap and one for the break.
    if (c.start_row > 1) {
        cursor_set(c.start_row - 1, 1);
        write("m");
    }
    cursor_set(c.start_row, 1);
    print_text(lettered(c.length), c.mask);
    EXPECT_EQ(screen_rows(), expected_rows(c.rows));
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(picture_mismatch(), "");
}

const std::string row_62 = lettered(62);

// With mask 0, full_row_50_no_break leaves the cursor parked at column 62 of row 50 and does not
// scroll. line_break_in_row_50 scrolls once for the break alone.
INSTANTIATE_TEST_SUITE_P(
    text, wrapping,
    ::testing::Values(
        wrap_case{"full_row_1", 1, 62, 1, {{1, row_62}}, {1, 3}},
        wrap_case{"full_row_30", 30, 62, 1, {{29, "m"}, {30, row_62}}, {1, 32}},
        wrap_case{"full_row_49", 49, 62, 1, {{47, "m"}, {48, row_62}}, {1, 50}},
        wrap_case{"full_row_50", 50, 62, 1, {{47, "m"}, {48, row_62}}, {1, 50}},
        wrap_case{"full_row_50_no_break", 50, 62, 0, {{49, "m"}, {50, row_62}}, {62, 50}},
        wrap_case{"one_short", 1, 61, 1, {{1, lettered(61)}}, {1, 2}},
        wrap_case{"one_over", 1, 63, 1, {{1, row_62}, {2, "K"}}, {1, 3}},
        wrap_case{"one_over_in_row_50", 50, 63, 1, {{47, "m"}, {48, row_62}, {49, "K"}}, {1, 50}},
        wrap_case{"line_break_in_row_50", 50, 4, 1, {{48, "m"}, {49, "ABCD"}}, {1, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 63rd byte carries out the pending wrap first: row 50 scrolls up to 49, and "z" lands in
// column 1, leaving the cursor in column 2.
TEST_F(write_test, byte_after_the_last_cell_scrolls_first) {
    cursor_set(50, 1);
    write(row_62);
    write("z");
    EXPECT_EQ(row(49), row_62);
    EXPECT_EQ(trimmed(row(50)), "z");
    EXPECT_EQ(cursor(), std::make_pair(2, 50));
}

TEST_F(write_test, pending_wrap_is_carried_out_by_flag_8_only) {
    cursor_set(50, 1);
    write(row_62);
    clear_changed_rows();
    // An empty write without flags keeps the wrap pending and flags no rows.
    console_write("", 0, 0);
    EXPECT_EQ(cursor(), std::make_pair(62, 50));
    EXPECT_EQ(changed_range(), std::make_pair(-1, -1));

    // Carrying out the wrap from row 50 scrolls, so all 400 pixel rows (50 rows of 8) are flagged.
    console_write("", 0, write_carry_wrap);
    EXPECT_EQ(cursor(), std::make_pair(1, 50));
    EXPECT_EQ(row(49), row_62);
    EXPECT_EQ(trimmed(row(50)), "");
    EXPECT_EQ(changed_range(), std::make_pair(0, 399));
}

TEST_F(write_test, cursor_set_drops_the_wrap_without_carrying_it_out) {
    cursor_set(50, 1);
    write(row_62);
    // Row 0, column 0 leaves the cursor where it is but drops the pending wrap, so "z" overwrites
    // column 62 instead of scrolling.
    cursor_set(0, 0);
    EXPECT_EQ(cursor(), std::make_pair(62, 50));
    write("z");
    EXPECT_EQ(row(50), lettered(61) + "z");
    EXPECT_EQ(trimmed(row(49)), "");
    EXPECT_EQ(cursor(), std::make_pair(62, 50)); // parked again
}

// Starting from row 50, column 7, each of the 100 line feeds scrolls, which empties every row. The
// strip beyond the text columns must survive the scrolling unchanged.
TEST_F(write_test, hundred_line_feeds_blank_the_view) {
    fill_rows(1, 50, 'X');
    paint_strip(0xFF123456);
    cursor_set(50, 7);
    clear_changed_rows();
    write(repeated('\n', 100));
    EXPECT_EQ(screen_rows(), expected_rows({}));
    EXPECT_EQ(cursor(), std::make_pair(1, 50));
    EXPECT_EQ(changed_range(), std::make_pair(0, 399));
    EXPECT_EQ(picture_mismatch(), "");
    EXPECT_TRUE(strip_is(0xFF123456));
}

struct tab_case {
    const char* name;
    int start_column;
    std::string_view bytes;
    std::string row_1, row_2;
    std::pair<int, int> cursor;
};

class tabs : public text_screen, public ::testing::WithParamInterface<tab_case> {};

// Tab stops fall every 8 columns: from column 1 the tab reaches 9. From 57 the next stop, 65, lies
// 3 past the row's 62 columns, so it wraps to column 3 of row 2, blanking each cell it passes.
TEST_P(tabs, write_blanks_over_the_cells) {
    const tab_case& c = GetParam();
    fill_rows(1, 2, 'X');
    cursor_set(1, c.start_column);
    write(c.bytes);
    EXPECT_EQ(row(1), c.row_1);
    EXPECT_EQ(row(2), c.row_2);
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(picture_mismatch(), "");
}

const std::string xs_62 = repeated('X', 62);

INSTANTIATE_TEST_SUITE_P(
    text, tabs,
    ::testing::Values(
        tab_case{"column_1", 1, "\t", repeated(' ', 8) + repeated('X', 54), xs_62, {9, 1}},
        tab_case{"column_57",
                 57,
                 "\t",
                 repeated('X', 56) + repeated(' ', 6),
                 "  " + repeated('X', 60),
                 {3, 2}},
        tab_case{"column_62", 62, "\t", repeated('X', 61) + " ", "  " + repeated('X', 60), {3, 2}},
        tab_case{
            "after_bytes_of_the_run", 1, "ab\tc", "ab      c" + repeated('X', 53), xs_62, {10, 1}},
        tab_case{"after_a_wrap_in_the_run",
                 61,
                 "ab\tc",
                 repeated('X', 60) + "ab",
                 repeated(' ', 8) + "c" + repeated('X', 53),
                 {10, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct backspace_case {
    const char* name;
    std::string_view before, bytes;
    std::string row_2;
    int column;
};

class backspace : public text_screen, public ::testing::WithParamInterface<backspace_case> {};

// Each test first writes "prev" in row 1, so a backspace in column 1 of row 2 can be seen not to
// climb back.
TEST_P(backspace, moves_left_without_erasing) {
    const backspace_case& c = GetParam();
    write("prev");
    cursor_set(2, 1);
    write(c.before);
    write(c.bytes);
    EXPECT_EQ(trimmed(row(1)), "prev");
    EXPECT_EQ(trimmed(row(2)), c.row_2);
    EXPECT_EQ(cursor(), std::make_pair(c.column, 2));
}

// In then_a_byte, "abcd" leaves column 5, and two backspaces bring it back to 3. "X" then
// overwrites "c", leaving the cursor in column 4.
INSTANTIATE_TEST_SUITE_P(text, backspace,
                         ::testing::Values(backspace_case{"in_column_1", "", "\b", "", 1},
                                           backspace_case{"after_text", "abcd", "\b", "abcd", 4},
                                           backspace_case{"then_a_byte", "abcd", "\b\bX", "abXd",
                                                          4},
                                           backspace_case{"inside_a_run", "ab", "c\bd", "abd", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct shown {
    int column, row;
    bool mark; // the cursor mark over 'A', else the glyph of byte
    std::uint8_t byte;
};

struct mark_case {
    const char* name;
    int start_column;
    std::string_view bytes;
    std::vector<shown> cells;
};

class cursor_mark : public text_screen, public ::testing::WithParamInterface<mark_case> {};

// Each case starts from rows 1 and 2 filled with 'A', so a mark cell is checked over the glyph
// 'A'.
TEST_P(cursor_mark, only_for_a_run_of_the_single_byte_255) {
    const mark_case& c = GetParam();
    fill_rows(1, 2, 'A');
    cursor_set(1, c.start_column);
    write(c.bytes);
    for (const shown& s : c.cells) {
        SCOPED_TRACE(testing::Message() << "cell " << s.column << "," << s.row);
        // A mark cell still records byte 255 as its character.
        EXPECT_EQ(cell(s.column, s.row).character, s.mark ? 255 : s.byte);
        bool shows =
            s.mark ? cell_shows_mark(s.column, s.row, 'A') : cell_shows(s.column, s.row, s.byte);
        EXPECT_TRUE(shows);
    }
}

// In wrapping_alone, "ab" fills columns 61 and 62 and leaves the wrap pending, so 255 arrives
// alone in column 1 of row 2 and shows as the mark. Inside a run, 255 and 0 are drawn as plain
// glyphs.
INSTANTIATE_TEST_SUITE_P(
    text, cursor_mark,
    ::testing::Values(
        mark_case{"alone", 1, "\xff", {{1, 1, true, 255}, {2, 1, false, 'A'}}},
        mark_case{"between_control_bytes", 3, "\r\xff\r", {{1, 1, true, 255}, {3, 1, false, 'A'}}},
        mark_case{"inside_a_run",
                  1,
                  "a\xff\0b"sv,
                  {{1, 1, false, 'a'}, {2, 1, false, 255}, {3, 1, false, 0}, {4, 1, false, 'b'}}},
        mark_case{"zero_alone", 1, "\0"sv, {{1, 1, false, 0}}},
        mark_case{"wrapping_alone_into_a_new_row",
                  61,
                  "ab\xff",
                  {{61, 1, false, 'a'}, {62, 1, false, 'b'}, {1, 2, true, 255}}},
        mark_case{"starting_a_run_in_the_last_column",
                  62,
                  "\xff"
                  "ab",
                  {{62, 1, true, 255}, {1, 2, false, 'a'}, {2, 2, false, 'b'}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(write_test, bell_sounds_and_draws_nothing) {
    write("ab\acd");
    // The bell records one tone of 1000 and 250 and takes no cell, so "cd" follows "ab" directly.
    EXPECT_EQ(tones_played, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1000, 250}}));
    EXPECT_EQ(trimmed(row(1)), "abcd");
    EXPECT_EQ(cursor(), std::make_pair(5, 1));

    // A second bell alone must leave the pixels, cells, cursor and changed flags untouched.
    auto before = picture();
    auto cells_before = cells();
    clear_changed_rows();
    write("\a");
    EXPECT_EQ(tones_played.size(), 2u);
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(cells() == cells_before);
    EXPECT_EQ(cursor(), std::make_pair(5, 1));
    EXPECT_EQ(changed_range(), std::make_pair(-1, -1));
}

std::int32_t lock_count_at_tone = -1;
std::string row_1_at_tone;

TEST_F(write_test, bell_sounds_under_the_lock_before_the_run_is_drawn) {
    // The hook sees row 1 still empty, so the tone plays under the lock before "ab", which
    // precedes it in the bytes, is drawn.
    set_tone_hook([](std::int32_t, std::int32_t) {
        lock_count_at_tone = current_screen()->lock_count;
        row_1_at_tone = trimmed(row(1));
    });
    write("ab\acd");
    EXPECT_GT(lock_count_at_tone, 0);
    EXPECT_EQ(row_1_at_tone, "");
    EXPECT_EQ(trimmed(row(1)), "abcd");
    EXPECT_EQ(current_screen()->lock_count, 0);
}

struct changed_case {
    const char* name;
    int row, column;
    std::string_view bytes;
    std::pair<int, int> range;
};

class changed_rows : public text_screen, public ::testing::WithParamInterface<changed_case> {};

TEST_P(changed_rows, are_one_range_per_write) {
    const changed_case& c = GetParam();
    cursor_set(c.row, c.column);
    clear_changed_rows();
    write(c.bytes);
    EXPECT_EQ(changed_range(), c.range);
    EXPECT_EQ(current_screen()->lock_count, 0);
}

// Ranges are pixel rows (row - 1) * 8 to row * 8 - 1: row 3 is 16 to 23. rows_3_and_5 gives 16 to
// 39, taking in the untouched row 4, because a write flags one range. A line feed in row 50
// scrolls and flags all rows.
INSTANTIATE_TEST_SUITE_P(
    text, changed_rows,
    ::testing::Values(changed_case{"glyphs_in_row_3", 3, 1, "ab", {16, 23}},
                      changed_case{"a_run_over_rows_3_and_4", 3, 61, "abcd", {16, 31}},
                      changed_case{"rows_3_and_5", 3, 1, "a\n\nb", {16, 39}},
                      changed_case{"a_tab", 10, 1, "\t", {72, 79}},
                      changed_case{"control_bytes_only", 3, 5, "\r\b\n", {-1, -1}},
                      changed_case{"a_line_feed_in_row_50", 50, 1, "\n", {0, 399}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(write_test, scrolling_keeps_the_strip_and_the_picture_in_step) {
    paint_strip(0xFF123456);
    // Lines of 0 to 69 letters, some longer than 62, so the 120 lines both wrap and scroll many
    // times.
    for (int line = 0; line < 120; ++line) print_text(lettered(line % 70), print_line_break);
    cursor_set(50, 62);
    // Two tabs from column 62 wrap into the next row before the line feeds scroll.
    write("\t\t");
    write(repeated('\n', 10));
    EXPECT_TRUE(strip_is(0xFF123456));
    EXPECT_EQ(picture_mismatch(), "");
}

TEST_F(write_test, colours_come_from_the_drawing_context) {
    drawing_context& colours = current_drawing_context();
    colours.foreground = 0xFF00FF00;
    colours.background = 0xFF0000FF;
    cursor_set(50, 1);
    write("A\n");
    EXPECT_EQ(cell(1, 49).foreground, 0xFF00FF00);
    EXPECT_EQ(cell(1, 49).background, 0xFF0000FF);
    EXPECT_TRUE(cell_shows(1, 49, 'A'));
    EXPECT_EQ(cell(1, 50).background, 0xFF0000FF);
    // After the scroll, the new row 50 is cleared to the context's background down to the last
    // pixel line, 399.
    EXPECT_EQ(pixel(0, 399), 0xFF0000FF);
    EXPECT_EQ(pixel(8, 390), black); // row 49, column 2: scrolled up from before
}

TEST_F(write_test, a_narrower_view_scrolls_only_its_rows) {
    for (int r = 1; r <= 50; ++r) {
        cursor_set(r, 1);
        // Row r holds the single letter 'A' + r % 26.
        write(std::string(1, static_cast<char>('A' + r % 26)));
    }
    // The expected rows show that top 9 and bottom 19 cover rows 10 to 20 counted from 1. The line
    // feed in row 20 moves rows 11 to 20 up and blanks row 20, leaving rows outside the view as
    // they were.
    current_text_view() = {.top = 9, .bottom = 19};
    cursor_set(20, 1);
    write("\n");
    std::vector<std::string> rows = screen_rows();
    for (int r = 1; r <= 50; ++r) {
        std::string want(1, static_cast<char>('A' + r % 26));
        if (r >= 10 && r <= 19) want = std::string(1, static_cast<char>('A' + (r + 1) % 26));
        if (r == 20) want = "";
        EXPECT_EQ(rows[static_cast<std::size_t>(r - 1)], want) << "row " << r;
    }
    EXPECT_EQ(cursor(), std::make_pair(1, 20));
    EXPECT_EQ(picture_mismatch(), "");
}

TEST_F(write_test, text_goes_to_page_0_of_several) {
    // The test asserts below that this screen has two text grids.
    ASSERT_EQ(screen_open(500, 400, 32, 2, 0, 0), 0);
    write("hi\n");
    const screen_state* s = current_screen();
    ASSERT_EQ(s->text_grids.size(), 2u);
    EXPECT_EQ(trimmed(row(1)), "hi");
    // Page 1 keeps blank byte 32 and black pixels; only page 0 takes the text.
    EXPECT_EQ(s->text_grids[1][0].character, 32);
    EXPECT_EQ(s->page_table[1][2], black);
}

TEST_F(write_test, screens_too_small_for_a_row_take_text_safely) {
    // Widths of 4, 8 and 12 pixels hold fewer than the 62 cells of a row. Printing, tabs,
    // backspace, a line feed and the mark must still leave cells and pixels in agreement.
    for (int size : {4, 8, 12}) {
        ASSERT_EQ(screen_open(size, size, 32, 0, 0, 0), 0);
        print_text("abc", print_line_break | print_zone);
        print_unsigned(12345, print_zone);
        write("\t\b\n\xff");
        screen_clear();
        cursor_set(1, 1);
        EXPECT_EQ(picture_mismatch(), "") << size;
    }
}

} // namespace
