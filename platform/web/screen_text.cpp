#include "platform/web/screen_text.hpp"

#include "console/keyboard/keyboard.hpp"
#include "console/text/code_page.hpp"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr std::uint8_t blank = ' ';
constexpr std::uint8_t cursor_mark = 255;
constexpr int cell_size = 8;

// What the page was last told, row by row; empty before the first update.
std::vector<std::u32string> told;
// The next change of every row is the picture shown again, not written.
bool shown_again = false;

// The rows for reading, one element each; not live, so that a line is
// never said twice, once from here and once from the message.
// clang-format off
EM_JS(void, page_screen_row, (int row, int rows, const char* text), {
    const region = document.getElementById("screen-text");
    if (!region) return;
    while (region.children.length < rows) region.appendChild(document.createElement("div"));
    region.children[row].textContent = UTF8ToString(text);
});
// clang-format on

// One live element whose text is replaced by each message. Readers drop a
// message equal to the one before; a trailing no-break space, which they
// do not speak, keeps a repeated one new.
// clang-format off
EM_JS(void, page_say, (const char* text), {
    const said = document.getElementById("said");
    if (!said) return;
    let message = UTF8ToString(text);
    if (message === said.textContent) message += "\u00a0";
    said.textContent = message;
});
// clang-format on

// clang-format off
EM_JS(void, page_screen_text_clear, (), {
    const region = document.getElementById("screen-text");
    if (region) region.replaceChildren();
});
// clang-format on

// The text field goes with the picture, so that only the offer of a new
// game is left.
// clang-format off
EM_JS(void, page_text_field_hide, (), {
    const field = document.getElementById("keys");
    if (field) field.hidden = true;
});
// clang-format on

constexpr const char* end_message = "Das Spiel ist zu Ende.";

bool glyph_row_shown(const screen_state& s, const text_cell& cell, int x0, int y,
                     std::uint8_t bits) {
    const std::uint32_t* pixels = s.visible_framebuffer + y * s.width + x0;
    for (int x = 0; x < cell_size; ++x)
        if ((pixels[x] == cell.foreground) != bool(bits >> x & 1)) return false;
    return true;
}

// The glyph whose upper seven rows the cell shows; a blank first, since
// the underscore shows as one.
std::uint8_t glyph_under_mark(const screen_state& s, const text_cell& cell, int row, int column) {
    auto shows = [&](int glyph) {
        for (int y = 0; y < cell_size - 1; ++y)
            if (!glyph_row_shown(s, cell, column * cell_size, row * cell_size + y,
                                 s.font[glyph * cell_size + y]))
                return false;
        return true;
    };
    if (shows(blank)) return blank;
    for (int glyph = 1; glyph < 256; ++glyph)
        if (shows(glyph)) return static_cast<std::uint8_t>(glyph);
    return blank;
}

std::uint8_t shown_byte(const screen_state& s, int row, int column) {
    const text_cell& cell = s.text_grids[static_cast<std::size_t>(s.visible_page)]
                                        [static_cast<std::size_t>(row * s.text_columns + column)];
    auto byte = static_cast<std::uint8_t>(cell.character);
    if (byte == cursor_mark) return glyph_under_mark(s, cell, row, column);
    return byte == 0 ? blank : byte;
}

std::u32string row_characters(const screen_state& s, int row) {
    std::u32string text;
    std::size_t end = 0;
    for (int column = 0; column < s.text_columns; ++column) {
        std::uint8_t b = shown_byte(s, row, column);
        if (b == blank && text.empty()) continue;
        text += cp437_to_unicode(b);
        if (b != blank) end = text.size();
    }
    text.resize(end);
    return text;
}

std::string utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) utf8_append(out, c);
    return out;
}

// What typing put into a row that showed something before: characters
// put in at one place, nothing taken away; nothing for any other change.
std::optional<std::u32string> typed_into(std::u32string_view before, std::u32string_view now) {
    if (before.empty() || now.size() <= before.size()) return std::nullopt;
    std::size_t same_start = 0;
    while (same_start < before.size() && before[same_start] == now[same_start]) ++same_start;
    std::size_t same_end = 0;
    while (same_start + same_end < before.size() &&
           before[before.size() - 1 - same_end] == now[now.size() - 1 - same_end])
        ++same_end;
    if (same_start + same_end != before.size()) return std::nullopt;
    return std::u32string(now.substr(same_start, now.size() - before.size()));
}

// Screen readers echo the keys of letters, digits and the ASCII signs
// themselves; the page echoes the rest, such as the square, whose key Orca
// names in Firefox but not in Chromium.
bool echoed_by_reader(char32_t c) {
    std::uint8_t b = cp437_from_unicode(c);
    return (c >= 0x20 && c < 0x7F) || (b >= 0x80 && b <= 0xA5) || b == 0xE1;
}

// What is said for the rows that changed: a single row typed into is heard
// as the characters typed that the reader does not echo; an edit as the
// row it left; anything else as every changed row that shows something,
// top to bottom, a line each.
std::string message_for(const std::vector<int>& rows, const std::vector<std::u32string>& before,
                        const std::vector<std::u32string>& now) {
    if (rows.size() == 1) {
        auto row = static_cast<std::size_t>(rows[0]);
        if (std::optional<std::u32string> typed = typed_into(before[row], now[row])) {
            std::erase_if(*typed, echoed_by_reader);
            return utf8(*typed);
        }
    }
    std::string message;
    for (int row : rows) {
        const std::u32string& line = now[static_cast<std::size_t>(row)];
        if (line.empty()) continue;
        if (!message.empty()) message += '\n';
        message += utf8(line);
    }
    return message;
}

} // namespace

std::string screen_text_row(const screen_state& s, int row) {
    return utf8(row_characters(s, row));
}

void screen_text_reset() {
    told.clear();
    page_screen_text_clear();
}

void screen_text_update(const screen_state& s, int first_pixel_row, int last_pixel_row) {
    // A cleared or scrolled screen is written anew, even where a row shows
    // what it showed before: every row counts.
    bool every_row = told.empty() || (first_pixel_row <= 0 && last_pixel_row >= s.height - 1);
    bool written_anew = every_row && !shown_again;
    shown_again = false;
    int first = 0, last = s.text_rows - 1;
    if (!every_row) {
        first = std::max(first_pixel_row / cell_size, 0);
        last = std::min(last_pixel_row / cell_size, last);
    }
    std::vector<std::u32string> before = told;
    before.resize(static_cast<std::size_t>(s.text_rows));
    told = before;
    std::vector<int> changed;
    for (int row = first; row <= last; ++row) {
        std::u32string text = row_characters(s, row);
        auto index = static_cast<std::size_t>(row);
        bool same = text == before[index];
        if (!same) page_screen_row(row, s.text_rows, utf8(text).c_str());
        if (same && !written_anew) continue;
        told[index] = std::move(text);
        changed.push_back(row);
    }
    if (changed.empty()) return;
    if (std::string message = message_for(changed, before, told); !message.empty())
        page_say(message.c_str());
}

void screen_text_shown_again() {
    shown_again = true;
}

void screen_text_close() {
    told.clear();
    page_screen_text_clear();
    page_text_field_hide();
    page_say(end_message);
}
