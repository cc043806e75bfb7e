/*
 * Builds screen-reader text from the visible page's cell grid and sends changed rows to the page's
 * screen-text region. Each cell byte is shown through code page 437. A cell holding the cursor
 * mark is read by matching its framebuffer pixels against the font's glyphs. told keeps the last
 * text sent per row, so the page is called only for rows whose text differs.
 */
#include "console/window/web_screen_text.hpp"

#include "console/keyboard/keyboard.hpp"
#include "console/terminal/utf8.hpp"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint8_t blank = ' ';
constexpr std::uint8_t cursor_mark = 255;
constexpr int cell_size = 8;

// What the page was last told, row by row.
std::vector<std::string> told;

// clang-format off
EM_JS(void, page_screen_row, (int row, int rows, const char* text), {
    const region = document.getElementById("screen-text");
    if (!region) return;
    while (region.children.length < rows) region.appendChild(document.createElement("div"));
    region.children[row].textContent = UTF8ToString(text);
});
// clang-format on

bool glyph_row_shown(const screen_state& s, const text_cell& cell, int x0, int y,
                     std::uint8_t bits) {
    // Indexes 32-bit pixels with a row stride equal to the width.
    const std::uint32_t* pixels = s.visible_framebuffer + y * s.width + x0;
    for (int x = 0; x < cell_size; ++x)
        if ((pixels[x] == cell.foreground) != bool(bits >> x & 1)) return false;
    return true;
}

// The glyph whose upper seven rows the cell shows; a blank first, since
// the underscore shows as one.
std::uint8_t glyph_under_mark(const screen_state& s, const text_cell& cell, int row, int column) {
    auto shows = [&](int glyph) {
        // The last pixel row of the cell is left out of the comparison.
        for (int y = 0; y < cell_size - 1; ++y)
            if (!glyph_row_shown(s, cell, column * cell_size, row * cell_size + y,
                                 s.font[glyph * cell_size + y]))
                return false;
        return true;
    };
    if (shows(blank)) return blank;
    for (int glyph = 1; glyph < 256; ++glyph)
        if (shows(glyph)) return static_cast<std::uint8_t>(glyph);
    // When no glyph matches, the cell reads as a blank.
    return blank;
}

std::uint8_t shown_byte(const screen_state& s, int row, int column) {
    const text_cell& cell = s.text_grids[static_cast<std::size_t>(s.visible_page)]
                                        [static_cast<std::size_t>(row * s.text_columns + column)];
    auto byte = static_cast<std::uint8_t>(cell.character);
    if (byte == cursor_mark) return glyph_under_mark(s, cell, row, column);
    // A zero byte also reads as a blank.
    return byte == 0 ? blank : byte;
}

} // namespace

std::string screen_text_row(const screen_state& s, int row) {
    std::string text;
    std::size_t end = 0;
    for (int column = 0; column < s.text_columns; ++column) {
        std::uint8_t b = shown_byte(s, row, column);
        // Leading blanks are skipped; trailing ones are appended but then cut by resizing to end,
        // the length after the last non-blank.
        if (b == blank && text.empty()) continue;
        utf8_append(text, cp437_to_unicode(b));
        if (b != blank) end = text.size();
    }
    text.resize(end);
    return text;
}

void screen_text_reset() {
    told.clear();
}

void screen_text_update(const screen_state& s, int first_pixel_row, int last_pixel_row) {
    int first = 0, last = s.text_rows - 1;
    // Only text rows under the changed pixel rows are checked, e.g. pixel rows 9..20 give text
    // rows 1..2; after a reset every row is checked.
    if (!told.empty()) {
        first = std::max(first_pixel_row / cell_size, 0);
        last = std::min(last_pixel_row / cell_size, last);
    }
    // Rows added here start as a single newline until their first text is sent.
    told.resize(static_cast<std::size_t>(s.text_rows), std::string(1, '\n'));
    for (int row = first; row <= last; ++row) {
        std::string text = screen_text_row(s, row);
        std::string& before = told[static_cast<std::size_t>(row)];
        if (text == before) continue;
        page_screen_row(row, s.text_rows, text.c_str());
        before = std::move(text);
    }
}
