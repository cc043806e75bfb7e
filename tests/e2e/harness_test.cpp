// The harness's own parts: its X servers, finding windows, and reading a
// picture back into cells.
#include "e2e/harness.hpp"
#include "e2e/harness/desktop_session.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

// Renders an expected screen the way the game would draw it, so the decoding tests have a picture
// whose right reading is known. Each text row r goes to cell row r + 1 from column 1, because cell
// positions count from 1. The cursor mark is drawn last, over the cells.
picture drawn(const expected_screen& screen) {
    picture image = blank_picture(screen_width, screen_height);
    for (int r = 0; r < text_rows; ++r)
        draw_cells(image, {1, r + 1}, screen.rows[static_cast<std::size_t>(r)]);
    if (screen.cursor) draw_cursor_mark(image, *screen.cursor);
    return image;
}

TEST(x_server, two_servers_get_their_own_displays_and_go_away_with_their_objects) {
    // Kept outside the block so the name is still known once both servers have been destroyed at
    // its closing brace.
    std::string first_name;
    {
        x_display first;
        x_display second;
        ASSERT_TRUE(first.ready()) << first.error();
        ASSERT_TRUE(second.ready()) << second.error();
        EXPECT_NE(first.name(), second.name());
        // An exit status of 0 from xdpyinfo shows that the first display accepts clients, not just
        // that the object was built.
        EXPECT_EQ(first.run({"xdpyinfo"}), 0);
        first_name = first.name();
    }
    // Once its object is gone, no connection to that display can be opened, so the server went
    // with it.
    EXPECT_EQ(connect_display(first_name), nullptr);
}

TEST(x_server, sets_the_keyboard_layout_it_is_asked_for) {
    display_options german;
    german.keyboard_layout = "de";
    x_display display(german);
    ASSERT_TRUE(display.ready()) << display.error();
    // The German layout swaps y and z: z sits right of T.
    EXPECT_EQ(display.keycode_of("z"), 29);
    EXPECT_EQ(display.keycode_of("y"), 52);
    // A keycode of 0 stands for "no key" here, so this checks that the umlaut has a key in the
    // German layout.
    EXPECT_NE(display.keycode_of("adiaeresis"), 0);
}

// Typed through a key of its own, the black square never depends on a
// binding that xdotool makes and takes back around each press.
TEST(x_server, gives_the_black_square_a_key_of_its_own_in_every_layout) {
    // The empty name is the server's default layout.
    for (const char* layout : {"", "de"}) {
        display_options options;
        options.keyboard_layout = layout;
        x_display display(options);
        ASSERT_TRUE(display.ready()) << display.error();
        int code = display.keycode_of("U25A0");
        EXPECT_NE(code, 0) << "layout \"" << layout << "\"";
        // Its key must also differ from a letter's, so typing the square cannot produce an "a".
        EXPECT_NE(code, display.keycode_of("a"));
    }
}

// The parameter says whether a window manager runs on the display.
class window_finding : public ::testing::TestWithParam<bool> {};

TEST_P(window_finding, finds_a_viewable_window_by_title_and_sees_it_go) {
    display_options options;
    options.window_manager = GetParam();
    x_display display(options);
    ASSERT_TRUE(display.ready()) << display.error();
    spawn_options on_display;
    on_display.environment = display.environment();
    child_process message({"xmessage", "-title", "probe", "-geometry", "200x100", "hello"},
                          on_display);
    std::optional<x_window> window =
        wait_for_window(display.connection(), "probe", std::chrono::seconds(20));
    ASSERT_TRUE(window);
    EXPECT_EQ(window_title(display.connection(), *window), "probe");
    EXPECT_EQ(window_size(display.connection(), *window), std::make_pair(200, 100));
    // A grab only succeeds at the window's own size; asking for 500 x 400 of a 200 x 100 window
    // fails.
    EXPECT_TRUE(grab_window(display.connection(), *window, 200, 100));
    EXPECT_FALSE(grab_window(display.connection(), *window, 500, 400));
    EXPECT_EQ(find_window(display.connection(), "no such window"), no_window);
    // Stopping xmessage must make the window disappear from the search within the ten seconds.
    message.stop();
    EXPECT_TRUE(wait_for_window_gone(display.connection(), "probe", std::chrono::seconds(10)));
}

INSTANTIATE_TEST_SUITE_P(with_and_without_window_manager, window_finding, ::testing::Bool());

TEST(process, reports_exit_status_and_signals) {
    EXPECT_EQ(run_command({"sh", "-c", "exit 3"}, {}), 3);
    // 127 is the status a shell reports for a program that cannot be found.
    EXPECT_EQ(run_command({"no-such-program-here"}, {}), 127);
    child_process sleeper({"sleep", "60"}, {});
    // An empty result means the child has not exited within the timeout.
    EXPECT_FALSE(sleeper.wait_exit(std::chrono::milliseconds(50)));
    sleeper.stop();
    // Death by a signal shows up as 128 plus its number, as a shell reports it. A zero timeout
    // still gets the status, so the child has already finished once stop returns.
    EXPECT_EQ(sleeper.wait_exit(std::chrono::milliseconds(0)), 128 + SIGTERM);
}

TEST(process, changes_and_removes_environment_variables) {
    // Set in this process so the child would inherit it; the std::nullopt entry below must remove
    // it.
    setenv("E2E_PROBE_REMOVED", "still here", 1);
    spawn_options options;
    options.environment = {{"E2E_PROBE_SET", "x y"}, {"E2E_PROBE_REMOVED", std::nullopt}};
    EXPECT_EQ(
        run_command(
            {"sh", "-c", R"(test "$E2E_PROBE_SET" = "x y" && test -z "${E2E_PROBE_REMOVED+set}")"},
            options),
        0);
    // Restores this process's environment for the tests that follow.
    unsetenv("E2E_PROBE_REMOVED");
}

TEST(cell_decoding, the_font_draws_distinct_glyphs) {
    // Without this, every other decoding test would pass on a blank font.
    EXPECT_NE(decoded_byte('A'), decoded_byte('B'));
    EXPECT_EQ(decoded_byte('A'), 'A');
    EXPECT_EQ(decoded_byte('\xFE'), '\xFE');
    // Bytes 0 and 0xFF decode as a space, the same as a blank cell.
    EXPECT_EQ(decoded_byte('\0'), ' ');
    EXPECT_EQ(decoded_byte('\xFF'), ' ');
}

TEST(cell_decoding, reads_back_a_whole_screen_drawn_with_the_font) {
    screen_builder builder = level_clue(4);
    builder.editing("#\xFE\x84\xE1@x", 2);
    expected_screen screen = builder.screen();
    decoded_screen decoded = decode_screen(drawn(screen));
    EXPECT_EQ(screen_difference(screen, decoded), "");
    // The prompt " >" takes columns 1 and 2, so the typed bytes start in column 3. rows[7] is row
    // 8.
    EXPECT_EQ(decoded.rows[7].substr(0, 9), " >#\xFE\x84\xE1@x ");
    // Cursor index 2 is the third typed byte: column 3 + 2 = 5, in row 8.
    EXPECT_EQ(decoded.cursor_marks, (std::vector<cell_position>{{5, 8}}));
    EXPECT_EQ(decoded.unknown_cells, 0);
}

TEST(cell_decoding, a_cursor_mark_keeps_the_glyph_above_it_readable) {
    picture image = blank_picture(screen_width, screen_height);
    draw_cells(image, {10, 3}, "A");
    draw_cursor_mark(image, {10, 3});
    draw_cursor_mark(image, {62, 50});
    decoded_screen decoded = decode_screen(image);
    // Positions count from 1 and the vectors from 0, so cell {10, 3} is rows[2][9].
    EXPECT_EQ(decoded.rows[2][9], 'A');
    // {62, 50} is the last cell of the last row; a mark on a blank cell still reads as a space.
    EXPECT_EQ(decoded.rows[49][61], ' ');
    EXPECT_EQ(decoded.cursor_marks, (std::vector<cell_position>{{10, 3}, {62, 50}}));
}

TEST(cell_decoding, flags_cells_that_match_no_glyph_and_lit_strip_pixels) {
    expected_screen screen = greeting().screen();
    picture image = drawn(screen);
    // Cells are 8 x 8 pixels. Column 5 starts at x = 8 * 4 = 32 and row 2 at y = 8, so (35, 10)
    // lies inside that cell.
    image.at(8 * 4 + 3, 8 * 1 + 2) = 0x808080; // a grey pixel in column 5, row 2
    // 62 columns of 8 pixels end at x 495, so x 497 lies in the strip to the right of the text.
    image.at(497, 200) = white;
    decoded_screen decoded = decode_screen(image);
    EXPECT_EQ(decoded.rows[1][4], unknown_cell);
    EXPECT_EQ(decoded.unknown_cells, 1);
    EXPECT_EQ(decoded.lit_strip_pixels, 1);
    std::string difference = screen_difference(screen, decoded);
    EXPECT_NE(difference.find("row 2: expected \" Hallo"), std::string::npos) << difference;
    // An unknown cell is written as {?} in the difference.
    EXPECT_NE(difference.find("decoded  \" Hal{?}o"), std::string::npos) << difference;
    EXPECT_NE(difference.find("columns 496-499"), std::string::npos) << difference;
}

TEST(cell_decoding, a_missing_or_misplaced_cursor_mark_is_a_difference) {
    screen_builder builder = level_clue(2);
    expected_screen typing = builder.editing("abc").screen();
    expected_screen no_mark = typing;
    no_mark.cursor.reset();
    expected_screen elsewhere = typing;
    elsewhere.cursor = cell_position{3, 6};
    EXPECT_EQ(screen_difference(typing, decode_screen(drawn(typing))), "");
    // A mark that is missing, moved, or present where none is expected each counts as a
    // difference.
    EXPECT_NE(screen_difference(typing, decode_screen(drawn(no_mark))), "");
    EXPECT_NE(screen_difference(typing, decode_screen(drawn(elsewhere))), "");
    EXPECT_NE(screen_difference(no_mark, decode_screen(drawn(typing))), "");
}

TEST(expected_screens, lay_out_full_rows_and_wrapped_answers) {
    expected_screen greeting_rows = greeting().screen();
    EXPECT_EQ(greeting_rows.rows[10].size(), 62u);
    EXPECT_EQ(greeting_rows.rows[11], "");
    EXPECT_EQ(greeting_rows.rows[12], " gelangen.");
    EXPECT_EQ(greeting_rows.rows[14], " Gutes Gelingen ;)");

    // 60 bytes after the prompt end in column 62: the cursor then stands in
    // column 1 of the next row, and after Enter one row stays empty.
    std::string sixty(60, 'x');
    screen_builder editing = level_clue(2);
    // The prompt's 2 cells plus 60 bytes fill all 62 columns of level 2's prompt row, row 6, so
    // the cursor wraps to column 1 of row 7.
    EXPECT_EQ(editing.editing(sixty).screen().cursor, (cell_position{1, 7}));
    screen_builder answered = level_clue(2);
    expected_screen after = answered.answered(sixty).line(rebuke).screen();
    // Row 7 (rows[6]) stays empty after Enter, and the rebuke goes to row 8.
    EXPECT_EQ(after.rows[6], "");
    EXPECT_EQ(after.rows[7], rebuke);
}

TEST(expected_screens, scroll_up_when_the_typed_text_runs_past_the_bottom_row) {
    // Level 1's prompt stands in row 29: 22 rows of 62 cells hold the
    // prompt and 1,362 bytes, the cursor then needs a row of its own.
    constexpr std::size_t fits = 22 * 62 - 2;
    // The prompt plus 1,361 bytes come to 1,363 cells: 21 full rows and 61 cells in row 50, so the
    // cursor is at column 62 and nothing has scrolled yet.
    expected_screen full = level_clue(1).editing(std::string(fits - 1, 'a')).screen();
    EXPECT_EQ(full.cursor, (cell_position{62, 50}));
    EXPECT_EQ(full.rows[0], blank_line);
    // One more byte fills row 50, so the cursor needs a row 51 and the screen scrolls by one. The
    // prompt moves up to row 28 and row 50 is left empty.
    expected_screen scrolled = level_clue(1).editing(std::string(fits, 'a')).screen();
    EXPECT_EQ(scrolled.cursor, (cell_position{1, 50}));
    EXPECT_EQ(scrolled.rows[0], std::to_string(static_cast<unsigned char>(level_1_address[0])));
    EXPECT_EQ(scrolled.rows[27], " >" + std::string(60, 'a'));
    EXPECT_EQ(scrolled.rows[49], "");
    // 60 more full rows scroll 60 more times, and the last 5 bytes leave the cursor at column 6 of
    // row 50.
    expected_screen far = level_clue(1).editing(std::string(fits + 62 * 60 + 5, 'a')).screen();
    EXPECT_EQ(far.rows[0], std::string(62, 'a'));
    EXPECT_EQ(far.rows[49], "aaaaa");
    EXPECT_EQ(far.cursor, (cell_position{6, 50}));
}

// A desktop as libdecor's frame shows a window on it: a title bar of one
// colour with the title in its middle and three boxes at its right end, the
// client area right below.
picture desktop_with_window(int bar_height) {
    // The background colour only has to differ from the bar's colour and from the black client
    // area.
    picture output = blank_picture(desktop_output_width, desktop_output_height, 0x1A3C5A);
    auto fill = [&](int x, int y, int width, int height, std::uint32_t colour) {
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column) output.at(column, row) = colour;
    };
    fill(100, 50, screen_width, bar_height, 0x080706);
    // The span from 214 to 285 stands in for the title; the other three spans are the boxes, each
    // 14 pixels wide, all 10 pixels high and 6 pixels below the bar's top.
    for (auto [first, last] : {std::pair{214, 285}, {413, 426}, {445, 458}, {477, 490}})
        fill(100 + first, 50 + 6, last - first + 1, 10, 0xFFFFFF);
    fill(100, 50 + bar_height, screen_width, screen_height, 0);
    return output;
}

TEST(window_frame, is_found_by_the_title_bar_right_above_a_client_area_of_the_size) {
    std::optional<window_frame> frame =
        find_window_frame(desktop_with_window(24), screen_width, screen_height);
    ASSERT_TRUE(frame);
    // The client area starts right under the 24-pixel bar: 50 + 24 = 74.
    EXPECT_EQ(frame->client, (area{100, 74, screen_width, screen_height}));
    EXPECT_EQ(frame->title_bar, (area{100, 50, screen_width, 24}));
    EXPECT_EQ(frame->colour, 0x080706u);
    EXPECT_TRUE(has_title_and_three_boxes(*frame));
    // marks[3] lies in the rightmost box, which covers x 577-590 and y 56-65 on the output.
    EXPECT_EQ(point_of(*frame, frame->marks[3]), (std::pair{100 + 483, 62}));
}

TEST(window_frame, is_not_found_without_a_title_bar_or_where_the_client_area_would_not_fit) {
    // A bar only 4 pixels high is not taken for a title bar.
    EXPECT_FALSE(find_window_frame(desktop_with_window(4), screen_width, screen_height));
    // As tall as the whole output, below a title bar.
    EXPECT_FALSE(find_window_frame(desktop_with_window(24), screen_width, desktop_output_height));
}

} // namespace
