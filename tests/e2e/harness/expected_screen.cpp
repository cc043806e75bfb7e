/*
 * Builds the expected text screen as the game lays it out: put fills cells, wrapping at
 * text_columns and scrolling rows up past text_rows; line ends a row, editing adds the prompt and
 * typed text with a cursor, answered does so without one. scrolls_ counts scrolls so a cursor can
 * follow its text up.
 */
#include "e2e/harness/expected_screen.hpp"

#include "riddle/screens.hpp"

#include <algorithm>
#include <stdexcept>

screen_builder& screen_builder::line(std::string_view text) {
    put(text);
    row_ += 1;
    column_ = 0;
    return *this;
}

screen_builder& screen_builder::lines(std::span<const std::string_view> texts) {
    for (std::string_view text : texts) line(text);
    return *this;
}

screen_builder& screen_builder::editing(std::string_view typed,
                                        std::optional<std::size_t> cursor_index) {
    put(answer_prompt);
    // One-based, the cell just after the prompt.
    cell_position start{column_ + 1, row_ + 1};
    int scrolls_before = scrolls_;
    put(typed);
    // The cursor's cell stays on the screen, below a text that fills the
    // bottom row too.
    if (row_ == text_rows) scroll();
    // If the typed text scrolled twice, its first cell now sits two rows higher.
    start.row -= scrolls_ - scrolls_before;
    screen_.cursor = cell_after(start, cursor_index.value_or(typed.size()));
    return *this;
}

screen_builder& screen_builder::answered(std::string_view typed) {
    put(answer_prompt);
    line(typed);
    screen_.cursor.reset();
    return *this;
}

void screen_builder::put(std::string_view text) {
    for (char c : text) {
        // Scrolling waits for the next character, so text ending in the bottom-right cell does not
        // scroll by itself; editing forces it for the cursor.
        if (row_ == text_rows) scroll();
        std::string& cells = screen_.rows[static_cast<std::size_t>(row_)];
        // Pads the row with spaces up to the column being written.
        cells.resize(static_cast<std::size_t>(column_), ' ');
        cells += c;
        if (++column_ == text_columns) {
            column_ = 0;
            row_ += 1;
        }
    }
}

void screen_builder::scroll() {
    std::move(screen_.rows.begin() + 1, screen_.rows.end(), screen_.rows.begin());
    screen_.rows.back().clear();
    row_ -= 1;
    scrolls_ += 1;
}

cell_position screen_builder::cell_after(cell_position start, std::size_t cells) const {
    // If text_columns were 40, start column 3 and 40 cells give index 42: column 3, one row down.
    int index = start.column - 1 + static_cast<int>(cells);
    return {index % text_columns + 1, start.row + index / text_columns};
}

screen_builder greeting() {
    screen_builder screen;
    screen.lines(greeting_screen);
    return screen;
}

screen_builder level_clue(int level) {
    screen_builder screen;
    switch (level) {
    case 1:
        screen.line(blank_line);
        // After a blank line, each byte of level_1_address is shown as its decimal number, one per
        // line.
        for (char c : level_1_address) screen.line(std::to_string(static_cast<unsigned char>(c)));
        screen.line(empty_line);
        break;
    case 2: screen.lines(level_2_screen); break;
    case 3: screen.lines(level_3_screen); break;
    case 4: screen.lines(level_4_screen); break;
    // Only levels 1 to 4 have a clue screen.
    default: throw std::out_of_range("no such level");
    }
    return screen;
}
