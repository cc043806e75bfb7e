/*
 * Turns a browser keydown into the PC key press and typed character the game's key handlers take.
 * KeyboardEvent.code is found in a table giving the set-1 scan code, the extended mark and the US
 * legend. control_character and typed_character then decide which character goes with the press,
 * by Ctrl, Alt and whether is_menu_key counts the press as a menu combination. Alt+Enter is taken
 * out first as the full-screen switch.
 */
#include "platform/web/key_events.hpp"

#include <algorithm>

namespace {

// Names the extended flag in the table below; entries giving only a scan code have no extended
// mark and no own character.
constexpr bool e0 = true;

// KeyboardEvent.code names the key's place on a US keyboard.
constexpr web_key_code code_entries[] = {
    {"Escape", {0x01, false, 27}},
    {"Digit1", {0x02, false, U'1'}},
    {"Digit2", {0x03, false, U'2'}},
    {"Digit3", {0x04, false, U'3'}},
    {"Digit4", {0x05, false, U'4'}},
    {"Digit5", {0x06, false, U'5'}},
    {"Digit6", {0x07, false, U'6'}},
    {"Digit7", {0x08, false, U'7'}},
    {"Digit8", {0x09, false, U'8'}},
    {"Digit9", {0x0A, false, U'9'}},
    {"Digit0", {0x0B, false, U'0'}},
    {"Minus", {0x0C, false, U'-'}},
    {"Equal", {0x0D, false, U'='}},
    {"Backspace", {0x0E, false, 8}},
    {"Tab", {0x0F, false, 9}},
    {"KeyQ", {0x10, false, U'Q'}},
    {"KeyW", {0x11, false, U'W'}},
    {"KeyE", {0x12, false, U'E'}},
    {"KeyR", {0x13, false, U'R'}},
    {"KeyT", {0x14, false, U'T'}},
    {"KeyY", {0x15, false, U'Y'}},
    {"KeyU", {0x16, false, U'U'}},
    {"KeyI", {0x17, false, U'I'}},
    {"KeyO", {0x18, false, U'O'}},
    {"KeyP", {0x19, false, U'P'}},
    {"BracketLeft", {0x1A, false, U'['}},
    {"BracketRight", {0x1B, false, U']'}},
    {"Enter", {0x1C, false, 13}},
    {"ControlLeft", {0x1D}},
    {"KeyA", {0x1E, false, U'A'}},
    {"KeyS", {0x1F, false, U'S'}},
    {"KeyD", {0x20, false, U'D'}},
    {"KeyF", {0x21, false, U'F'}},
    {"KeyG", {0x22, false, U'G'}},
    {"KeyH", {0x23, false, U'H'}},
    {"KeyJ", {0x24, false, U'J'}},
    {"KeyK", {0x25, false, U'K'}},
    {"KeyL", {0x26, false, U'L'}},
    {"Semicolon", {0x27, false, U';'}},
    {"Quote", {0x28, false, U'\''}},
    {"Backquote", {0x29, false, U'`'}},
    {"ShiftLeft", {0x2A}},
    {"Backslash", {0x2B, false, U'\\'}}, // also the ISO key left of Enter
    {"KeyZ", {0x2C, false, U'Z'}},
    {"KeyX", {0x2D, false, U'X'}},
    {"KeyC", {0x2E, false, U'C'}},
    {"KeyV", {0x2F, false, U'V'}},
    {"KeyB", {0x30, false, U'B'}},
    {"KeyN", {0x31, false, U'N'}},
    {"KeyM", {0x32, false, U'M'}},
    {"Comma", {0x33, false, U','}},
    {"Period", {0x34, false, U'.'}},
    {"Slash", {0x35, false, U'/'}},
    {"ShiftRight", {0x36}},
    {"NumpadMultiply", {0x37}},
    {"AltLeft", {0x38}},
    {"Space", {0x39, false, U' '}},
    {"CapsLock", {0x3A}},
    {"F1", {0x3B}},
    {"F2", {0x3C}},
    {"F3", {0x3D}},
    {"F4", {0x3E}},
    {"F5", {0x3F}},
    {"F6", {0x40}},
    {"F7", {0x41}},
    {"F8", {0x42}},
    {"F9", {0x43}},
    {"F10", {0x44}},
    {"NumLock", {0x45}},
    {"ScrollLock", {0x46}},
    {"Numpad7", {0x47}},
    {"Numpad8", {0x48}},
    {"Numpad9", {0x49}},
    {"NumpadSubtract", {0x4A}},
    {"Numpad4", {0x4B}},
    {"Numpad5", {0x4C}},
    {"Numpad6", {0x4D}},
    {"NumpadAdd", {0x4E}},
    {"Numpad1", {0x4F}},
    {"Numpad2", {0x50}},
    {"Numpad3", {0x51}},
    {"Numpad0", {0x52}},
    {"NumpadDecimal", {0x53}},
    {"IntlBackslash", {0x56}}, // the ISO key left of Z
    {"F11", {0x57}},
    {"F12", {0x58}},
    {"KanaMode", {0x70}},
    {"IntlRo", {0x73}},
    {"Convert", {0x79}},
    {"NonConvert", {0x7B}},
    {"IntlYen", {0x7D}},
    {"NumpadComma", {0x7E}},
    {"NumpadEnter", {0x1C, e0, 13}},
    {"ControlRight", {0x1D, e0}},
    {"NumpadDivide", {0x35, e0}},
    {"PrintScreen", {0x37, e0}},
    {"AltRight", {0x38, e0}},
    {"Home", {0x47, e0}},
    {"ArrowUp", {0x48, e0}},
    {"PageUp", {0x49, e0}},
    {"ArrowLeft", {0x4B, e0}},
    {"ArrowRight", {0x4D, e0}},
    {"End", {0x4F, e0}},
    {"ArrowDown", {0x50, e0}},
    {"PageDown", {0x51, e0}},
    {"Insert", {0x52, e0}},
    {"Delete", {0x53, e0}},
    {"MetaLeft", {0x5B, e0}},
    {"MetaRight", {0x5C, e0}},
    {"OSLeft", {0x5B, e0}}, // older browsers' names of the Meta keys
    {"OSRight", {0x5C, e0}},
    {"ContextMenu", {0x5D, e0}},
};

// Keys whose characters are control characters: plain, and with Ctrl.
struct control_key {
    std::string_view code;
    // code is matched exactly against KeyboardEvent.code; plain is the character without Ctrl,
    // with_ctrl the one with it.
    key_character plain, with_ctrl;
};

// Only Enter differs with Ctrl: carriage return 13 alone, line feed 10 with Ctrl.
constexpr control_key control_keys[] = {
    {"Enter", 13, 10}, {"NumpadEnter", 13, 10}, {"Backspace", 8, 8},
    {"Tab", 9, 9},     {"Escape", 27, 27},
};

bool is_ascii_letter(key_character c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

key_character upper(key_character c) {
    // Only ASCII lower case moves: 'q' 0x71 becomes 'Q' 0x51.
    return c >= U'a' && c <= U'z' ? c - 0x20 : c;
}

// Ctrl with a letter is the letter's place in the alphabet; the letter is
// the layout's where it gives one, else the key's own.
key_character control_character(std::string_view code, unsigned modifiers, key_character character,
                                key_character own) {
    bool ctrl = modifiers & modifier_ctrl;
    for (const control_key& k : control_keys)
        if (k.code == code) return ctrl ? k.with_ctrl : k.plain;
    // Without Ctrl, or with Ctrl and Alt together, no control character is made, so the layout's
    // character can stand.
    if (!ctrl || (modifiers & modifier_alt)) return 0;
    key_character letter = is_ascii_letter(character) ? character : own;
    // Ctrl+C: 'c' becomes 'C' 0x43, minus 'A' 0x41, plus 1, gives 3. When KeyboardEvent.key is no
    // ASCII letter, the legend is used: on KeyQ, 'Q' gives 17.
    return is_ascii_letter(letter) ? upper(letter) - U'A' + 1 : 0;
}

bool is_enter(std::string_view code) {
    return code == "Enter" || code == "NumpadEnter";
}

// Alt with a key types what the key types alone: that is the menu
// combination, not a character. What the layout puts on it (AltGr+Q giving
// '@') is typed.
bool is_own_text(key_character c, key_character own) {
    // Alt+Q reporting 'q': upper gives 'Q', the legend, so nothing is typed. AltGr+Q reporting '@'
    // differs and is typed.
    return c != 0 && upper(c) == own;
}

key_character typed_character(const web_key_down_event& e, bool menu_key, key_character control,
                              key_character own) {
    if (menu_key) return is_own_text(e.character, own) ? 0 : e.character;
    // A control character from the step above wins: Enter types 13, Ctrl+C types 3.
    if (control) return control;
    bool ctrl_alone = (e.modifiers & modifier_ctrl) && !(e.modifiers & modifier_alt);
    // Ctrl alone with no control character types nothing, as Ctrl+1 does. With Ctrl and Alt the
    // layout's character passes.
    return ctrl_alone ? 0 : e.character;
}

} // namespace

std::span<const web_key_code> web_key_codes() {
    return code_entries;
}

web_pc_key web_pc_key_of(std::string_view code) {
    auto it = std::find_if(std::begin(code_entries), std::end(code_entries),
                           [code](const web_key_code& e) { return e.code == code; });
    // A code the table lacks gives web_pc_key{}, scan code 0.
    return it == std::end(code_entries) ? web_pc_key{} : it->key;
}

web_key_translation translate_web_key_down(const web_key_down_event& e) {
    web_key_translation t;
    bool alt_alone = (e.modifiers & modifier_alt) && !(e.modifiers & modifier_ctrl);
    // Returns before any press is built, so the game sees no key; taken keeps the combination from
    // the browser.
    if (is_enter(e.code) && alt_alone) {
        t.taken = t.full_screen = true;
        return t;
    }
    web_pc_key key = web_pc_key_of(e.code);
    t.press = {key.scan_code, key.extended, e.modifiers, 0, key.own_character, 1};
    // taken stays false, so the browser carries on with the dead key or the input method, and no
    // character is given.
    if (e.composing) return t;
    bool menu_key = is_menu_key(t.press);
    key_character control =
        menu_key ? 0 : control_character(e.code, e.modifiers, e.character, key.own_character);
    t.typed = typed_character(e, menu_key, control, key.own_character);
    // With Ctrl a key types nothing but its control character, as in the
    // window, whatever KeyboardEvent.key names.
    t.press.character = menu_key ? e.character : t.typed;
    // A key with no PC scan code and no character, such as F13, stays the browser's.
    t.taken = key.scan_code != 0 || t.typed != 0;
    return t;
}
