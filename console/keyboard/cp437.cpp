// The code page 437 byte for a typed character, found among what the
// bytes show.
#include "console/keyboard/keyboard.hpp"
#include "console/text/code_page.hpp"

#include <string_view>

namespace {

// The letter without its accent for U+00C0 to U+017F; '?' where there is
// none to take (ligatures, signs, letters of their own).
constexpr std::u32string_view unaccented_latin = U"AAAAAA?CEEEEIIII"
                                                 U"DNOOOOO?OUUUUY??"
                                                 U"aaaaaa?ceeeeiiii"
                                                 U"dnooooo?ouuuuy?y"
                                                 U"AaAaAaCcCcCcCcDdDd"
                                                 U"EeEeEeEeEeGgGgGgGgHhHh"
                                                 U"IiIiIiIiIi??JjKk?LlLlLlLlLl"
                                                 U"NnNnNn???OoOoOo??RrRrRr"
                                                 U"SsSsSsSsTtTtTtUuUuUuUuUuUu"
                                                 U"WwYyYZzZzZz?";
constexpr char32_t unaccented_first = 0x00C0;
static_assert(unaccented_latin.size() == 0x0180 - unaccented_first);

constexpr std::uint8_t question_mark = '?';

// Typed controls are key codes of their own, not the symbols shown for them.
bool is_control(char32_t c) {
    return (c >= 1 && c <= 31) || c == 127;
}

bool is_ascii_printable(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// The first byte in first..last that shows c; 0 when none does.
std::uint8_t shown_by(char32_t c, int first, int last) {
    for (int b = first; b <= last; ++b)
        if (cp437_to_unicode(static_cast<std::uint8_t>(b)) == c)
            return static_cast<std::uint8_t>(b);
    return 0;
}

// A byte from 128 up, then the symbols shown for the control bytes.
std::uint8_t find_shown(char32_t c) {
    if (std::uint8_t b = shown_by(c, 128, 255)) return b;
    if (std::uint8_t b = shown_by(c, 1, 31)) return b;
    return shown_by(c, 127, 127);
}

char32_t unaccented(char32_t c) {
    if (c < unaccented_first || c >= unaccented_first + unaccented_latin.size()) return 0;
    return unaccented_latin[c - unaccented_first];
}

} // namespace

std::uint8_t cp437_from_unicode(char32_t c) {
    if (c == 0 || is_control(c) || is_ascii_printable(c)) return static_cast<std::uint8_t>(c);
    if (std::uint8_t b = find_shown(c)) return b;
    char32_t plain = unaccented(c);
    return plain ? static_cast<std::uint8_t>(plain) : question_mark;
}
