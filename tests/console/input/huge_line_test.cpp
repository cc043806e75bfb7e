// A line of 100,000 typed bytes: a key costs the screen no more than the
// rewrite from the cursor to the line's end, so typing at the end stays as
// cheap as on an empty line, and the whole line is kept.
#include "console/input/input.hpp"
#include "console/window/screen_state.hpp"
#include "line_keys.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr int huge = 100'000;
constexpr int rows = 50;
constexpr int columns = 62;

// The text rows marked changed since the last look, a row counting when any
// of its 8 pixel rows is: what the last key drew.
int rows_drawn_since_last_look() {
    std::vector<std::uint8_t>& changed = current_screen()->changed_rows;
    int n = 0;
    for (std::size_t r = 0; r < changed.size(); r += 8)
        n += std::any_of(changed.begin() + static_cast<long>(r),
                         changed.begin() + static_cast<long>(r + 8),
                         [](std::uint8_t f) { return f != 0; });
    std::fill(changed.begin(), changed.end(), 0);
    return n;
}

char byte_at(int i) {
    return static_cast<char>('a' + i % 26);
}

class huge_line : public line_editor {};

TEST_F(huge_line, typing_at_its_end_draws_one_cell_and_the_mark_per_key) {
    long drawn = 0;
    int most = 0;
    look_later([] { rows_drawn_since_last_look(); });
    for (int i = 0; i < huge; ++i)
        key_script.push_back([&, i] {
            int n = rows_drawn_since_last_look();
            drawn += n;
            if (n != rows) most = std::max(most, n);
            press(static_cast<unsigned char>(byte_at(i)));
        });
    look_later([&] { drawn += rows_drawn_since_last_look(); });
    press_later({k_enter});
    riddle_input();

    // The byte's row and the mark's, which a full row puts on the next;
    // every 62nd key past the bottom row scrolls the whole screen.
    EXPECT_LE(most, 2);
    EXPECT_LE(drawn, 2L * huge + static_cast<long>(rows) * (huge / columns + 1));
    const byte_string& line = current_input_state().line;
    ASSERT_EQ(line.size(), static_cast<std::size_t>(huge));
    for (int i = 0; i < huge; ++i)
        ASSERT_EQ(line[static_cast<std::size_t>(i)], byte_at(i)) << "byte " << i;
}

TEST_F(huge_line, inserting_on_the_top_row_rewrites_the_screen_once) {
    int drawn = 0;
    for (int i = 0; i < huge; ++i) press_later({static_cast<unsigned char>(byte_at(i))});
    // Home stops on the top-left cell: the line's start has scrolled off.
    press_later({k_home});
    look_later([] { rows_drawn_since_last_look(); });
    press_later({'X'});
    std::string top_row;
    look_later([&] {
        drawn = rows_drawn_since_last_look();
        top_row = row(1);
    });
    press_later({k_end, 'Y', k_enter});
    riddle_input();

    EXPECT_EQ(drawn, rows);
    const byte_string& line = current_input_state().line;
    ASSERT_EQ(line.size(), static_cast<std::size_t>(huge + 2));
    EXPECT_EQ(line.back(), 'Y');
    // The prompt's 2 cells and the line fill 1,613 rows; the top one of the
    // last 50 starts at cell 1,563 x 62, the line's byte 96,904.
    constexpr std::size_t top_left = 1563 * columns - 2;
    EXPECT_EQ(line[top_left], 'X');
    EXPECT_EQ(line[top_left + 1], byte_at(static_cast<int>(top_left)));
    EXPECT_EQ(top_row.substr(0, 2), "X\xff"); // the mark on the byte after it
}

} // namespace
