/*
 * Turns key names and UTF-8 text into keystroke records and the Input.dispatchKeyEvent parameters
 * for them. A character is looked up first as US-layout ASCII (letters, digits, shifted digits,
 * punctuation), then in a small table of other layouts' keys, and otherwise gets a press with no
 * physical code. named_key strips modifier prefixes and resolves the rest as a named key, a single
 * ASCII character or a Uxxxx code point. It then adjusts the typed text for Ctrl and Alt.
 */
#include "e2e/browser/harness/key_events.hpp"

#include <array>
#include <cctype>
#include <cstdint>

namespace {

// name is what callers pass; key, code and text go into the event, and text is empty for keys that
// type nothing.
struct named_key_row {
    std::string_view name;
    std::string_view key;
    std::string_view code;
    std::string_view text;
    int key_code;
};

// What a US keyboard sends for its keys without a character of their own.
constexpr std::array named_keys = {
    named_key_row{"Enter", "Enter", "Enter", "\r", 13},
    named_key_row{"Return", "Enter", "Enter", "\r", 13},
    named_key_row{"Backspace", "Backspace", "Backspace", "", 8},
    named_key_row{"BackSpace", "Backspace", "Backspace", "", 8},
    named_key_row{"Tab", "Tab", "Tab", "", 9},
    named_key_row{"Escape", "Escape", "Escape", "", 27},
    named_key_row{"Delete", "Delete", "Delete", "", 46},
    named_key_row{"Insert", "Insert", "Insert", "", 45},
    named_key_row{"Home", "Home", "Home", "", 36},
    named_key_row{"End", "End", "End", "", 35},
    named_key_row{"PageUp", "PageUp", "PageUp", "", 33},
    named_key_row{"PageDown", "PageDown", "PageDown", "", 34},
    named_key_row{"ArrowLeft", "ArrowLeft", "ArrowLeft", "", 37},
    named_key_row{"ArrowUp", "ArrowUp", "ArrowUp", "", 38},
    named_key_row{"ArrowRight", "ArrowRight", "ArrowRight", "", 39},
    named_key_row{"ArrowDown", "ArrowDown", "ArrowDown", "", 40},
    named_key_row{"F1", "F1", "F1", "", 112},
    named_key_row{"F10", "F10", "F10", "", 121},
    // German layout: the acute accent key right of ß composes the next letter.
    named_key_row{"Dead´", "Dead", "Equal", "", 221},
};

struct character_row {
    std::string_view character; // UTF-8
    std::string_view code;
    int key_code;
    int modifiers;
};

// Keys of other layouts for characters a US keyboard lacks.
constexpr std::array foreign_characters = {
    character_row{"ä", "Quote", 222, 0},
    character_row{"ö", "Semicolon", 192, 0},
    character_row{"ü", "BracketLeft", 186, 0},
    character_row{"ß", "Minus", 219, 0},
    character_row{"Ä", "Quote", 222, shift_modifier},
    character_row{"é", "Digit2", 50, 0},
};

// The US layout's punctuation: unshifted, shifted, the key's code and
// virtual key code.
struct punctuation_row {
    char plain;
    char shifted;
    std::string_view code;
    int key_code;
};

constexpr std::array punctuation = {
    punctuation_row{'`', '~', "Backquote", 192},    punctuation_row{'-', '_', "Minus", 189},
    punctuation_row{'=', '+', "Equal", 187},        punctuation_row{'[', '{', "BracketLeft", 219},
    punctuation_row{']', '}', "BracketRight", 221}, punctuation_row{'\\', '|', "Backslash", 220},
    punctuation_row{';', ':', "Semicolon", 186},    punctuation_row{'\'', '"', "Quote", 222},
    punctuation_row{',', '<', "Comma", 188},        punctuation_row{'.', '>', "Period", 190},
    punctuation_row{'/', '?', "Slash", 191},        punctuation_row{' ', ' ', "Space", 32},
};

// Shifted top-row digits, 0 to 9.
constexpr std::string_view shifted_digits = ")!@#$%^&*(";

// A letter's key code is its uppercase ASCII value: 'a' gives KeyA and 65 with no modifiers, and
// 'A' gives the same with Shift. A shifted digit is found by its index: '@' sits at index 2, so it
// becomes Digit2 with key code '0' + 2 = 50 and Shift. Space is both plain and shifted in its row,
// and the plain match comes first, so it carries no Shift. Any other byte, control characters
// included, gives nothing.
std::optional<keystroke> ascii_press(char c) {
    std::string text(1, c);
    if (c >= 'a' && c <= 'z')
        return keystroke{text, std::string("Key") + static_cast<char>(c - 32), text, c - 32, 0};
    if (c >= 'A' && c <= 'Z')
        return keystroke{text, std::string("Key") + c, text, c, shift_modifier};
    if (c >= '0' && c <= '9') return keystroke{text, std::string("Digit") + c, text, c, 0};
    if (std::size_t at = shifted_digits.find(c); at != std::string_view::npos)
        return keystroke{text, "Digit" + std::to_string(at), text, static_cast<int>('0' + at),
                         shift_modifier};
    for (const punctuation_row& row : punctuation) {
        if (c == row.plain) return keystroke{text, std::string(row.code), text, row.key_code, 0};
        if (c == row.shifted)
            return keystroke{text, std::string(row.code), text, row.key_code, shift_modifier};
    }
    return std::nullopt;
}

// A single byte that ascii_press cannot place, or a multi-byte character missing from
// foreign_characters, falls through to a press with an empty code and key code 0 that still types
// the character.
keystroke character_press(std::string_view character) {
    if (character.size() == 1)
        if (std::optional<keystroke> press = ascii_press(character[0])) return *press;
    std::string text(character);
    for (const character_row& row : foreign_characters)
        if (row.character == character)
            return keystroke{text, std::string(row.code), text, row.key_code, row.modifiers};
    // An input method or a key the browser cannot place.
    return keystroke{text, "", text, 0, 0};
}

// "U25A0": the character of that code point, as xdotool names it.
std::optional<std::string> code_point_name(std::string_view name) {
    // Needs at least four hex digits after the U, and values from 0x10000 up give nothing. For
    // example, "U00E9" is 0xE9, which is below 0x800, so it becomes the two bytes 0xC3 0xA9.
    if (name.size() < 5 || name[0] != 'U') return std::nullopt;
    std::uint32_t c = 0;
    for (char digit : name.substr(1)) {
        if (!std::isxdigit(static_cast<unsigned char>(digit))) return std::nullopt;
        c = c * 16 + static_cast<std::uint32_t>(std::stoi(std::string(1, digit), nullptr, 16));
    }
    auto byte = [](std::uint32_t b) { return static_cast<char>(b); };
    if (c < 0x80) return std::string(1, byte(c));
    if (c < 0x800) return std::string{byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
    if (c < 0x10000)
        return std::string{byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)),
                           byte(0x80 | (c & 0x3F))};
    return std::nullopt;
}

// Gives the length of a UTF-8 sequence from its lead byte; a continuation byte read as a lead
// counts as 2.
std::size_t utf8_length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

json press_params(const keystroke& press, std::string_view type) {
    json params = {{"type", type},
                   {"key", press.key},
                   {"code", press.code},
                   {"windowsVirtualKeyCode", press.key_code},
                   {"modifiers", press.modifiers}};
    // Only keyDown carries text and unmodifiedText, and both hold the press's text even with
    // modifiers held. rawKeyDown and keyUp carry neither.
    if (type == "keyDown") params["text"] = params["unmodifiedText"] = press.text;
    return params;
}

struct modifier_row {
    std::string_view prefix;
    int bit;
    std::string_view key;
    std::string_view code;
    int key_code;
};

constexpr std::array modifier_rows = {
    modifier_row{"Shift+", shift_modifier, "Shift", "ShiftLeft", 16},
    modifier_row{"Ctrl+", ctrl_modifier, "Control", "ControlLeft", 17},
    modifier_row{"Alt+", alt_modifier, "Alt", "AltLeft", 18},
};

} // namespace

std::optional<keystroke> named_key(std::string_view name) {
    int modifiers = 0;
    // Prefixes are stripped in any order and repeatedly until none is left, so "Ctrl+Shift+Tab"
    // and "Shift+Ctrl+Tab" both leave Tab with Shift and Ctrl set.
    for (bool found = true; found;) {
        found = false;
        for (const modifier_row& row : modifier_rows)
            if (name.starts_with(row.prefix)) {
                modifiers |= row.bit;
                name.remove_prefix(row.prefix.size());
                found = true;
            }
    }
    std::optional<keystroke> press;
    for (const named_key_row& row : named_keys)
        if (row.name == name)
            press = keystroke{std::string(row.key), std::string(row.code), std::string(row.text),
                              row.key_code, 0};
    if (!press && name.size() == 1) press = ascii_press(name[0]);
    // A Uxxxx name is used only when neither the table nor a single character matched.
    if (std::optional<std::string> character = code_point_name(name); !press && character)
        press = character_press(*character);
    if (!press) return std::nullopt;
    press->modifiers |= modifiers;
    // With Ctrl or Alt held a key types nothing but Enter's and the control
    // letters' characters, as the browser reports them.
    if (modifiers & alt_modifier) press->text.clear();
    // This runs after Alt has cleared the text, so with Ctrl and Alt both held a single-character
    // key still types its control character. The low five bits give that character: "Ctrl+m" has
    // key m, 0x6D, which becomes 0x0D, a carriage return.
    if ((modifiers & ctrl_modifier) && press->key.size() == 1) {
        char letter = static_cast<char>(press->key[0] & 0x1F);
        press->text = std::string(1, letter);
    }
    if ((modifiers & ctrl_modifier) && press->key == "Enter") press->text = "\n";
    return press;
}

// Splits text at UTF-8 sequence boundaries into one press per character; the min keeps a truncated
// last sequence inside the text. "aé" gives a press for a (KeyA) and one for é from the foreign
// table.
std::vector<keystroke> presses_for_text(std::string_view text) {
    std::vector<keystroke> presses;
    while (!text.empty()) {
        std::size_t size = std::min(utf8_length(static_cast<unsigned char>(text[0])), text.size());
        presses.push_back(character_press(text.substr(0, size)));
        text.remove_prefix(size);
    }
    return presses;
}

// A press that types nothing is sent as rawKeyDown; the others go as keyDown with their text.
json key_down_params(const keystroke& press) {
    return press_params(press, press.text.empty() ? "rawKeyDown" : "keyDown");
}

json key_up_params(const keystroke& press) {
    return press_params(press, "keyUp");
}

// Only a single modifier bit matches a row; a combination of bits or an unknown value gives an
// empty keystroke.
keystroke modifier_key(int modifier) {
    for (const modifier_row& row : modifier_rows)
        if (row.bit == modifier)
            return keystroke{std::string(row.key), std::string(row.code), "", row.key_code,
                             modifier};
    return {};
}
