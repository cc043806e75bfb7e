#include "platform/win32/key_events.hpp"

#include "console/keyboard/keyboard.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The messages of a key's press and release, as against those of the
// characters their translation types.
constexpr UINT key_messages[] = {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};

constexpr std::pair<int, unsigned> modifier_keys[] = {
    {VK_SHIFT, modifier_shift},
    {VK_CONTROL, modifier_ctrl},
    {VK_MENU, modifier_alt},
};

// As the keyboard was when the message was sent, not as it is now.
unsigned modifiers_of_message() {
    unsigned modifiers = 0;
    for (auto [key, bit] : modifier_keys)
        if (GetKeyState(key) & 0x8000) modifiers |= bit;
    return modifiers;
}

// The key's character with no modifier, letters in upper case; none for
// dead keys and keys without one.
key_character own_character_of(WPARAM virtual_key) {
    UINT c = MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_CHAR);
    if (c & 0x80000000u) return 0;
    return c >= U'a' && c <= U'z' ? c - 0x20 : c;
}

// Keys whose control character translation may leave out (Ctrl+Tab types
// nothing on Windows): plain, and with Ctrl, as the Linux window has them.
struct control_key {
    WPARAM virtual_key;
    key_character plain, with_ctrl;
};

constexpr control_key control_keys[] = {
    {VK_RETURN, 13, 10}, {VK_BACK, 8, 8}, {VK_TAB, 9, 9}, {VK_ESCAPE, 27, 27}};

key_character control_character(WPARAM virtual_key, unsigned modifiers) {
    for (const control_key& k : control_keys)
        if (k.virtual_key == virtual_key) return modifiers & modifier_ctrl ? k.with_ctrl : k.plain;
    return 0;
}

bool is_surrogate(key_character c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Translation posts the press's character, if any, ahead of every later
// key message: it is the first character message in the queue.
key_character character_of_press(HWND window) {
    MSG next;
    if (!PeekMessageW(&next, window, WM_CHAR, WM_SYSDEADCHAR, PM_NOREMOVE)) return 0;
    if (next.message != WM_CHAR && next.message != WM_SYSCHAR) return 0;
    auto c = static_cast<key_character>(next.wParam);
    return is_surrogate(c) ? 0 : c; // one of two halves: more than one unit
}

key_message_result key_down(const MSG& message) {
    unsigned modifiers = modifiers_of_message();
    bool alt_alone = (modifiers & modifier_alt) && !(modifiers & modifier_ctrl);
    if (message.wParam == VK_RETURN && alt_alone) return key_message_result::full_screen_switch;
    key_message_key key = key_of(message.lParam);
    key_press press{key.scan_code, key.extended, modifiers, 0, own_character_of(message.wParam),
                    key.repeat};
    press.character = character_of_press(message.hwnd);
    key_character control = 0;
    if (!press.character && !is_menu_key(press))
        control = press.character = control_character(message.wParam, modifiers);
    on_key_down(press);
    if (control) on_character(control, press.repeat);
    return key_message_result::handled;
}

// Characters beyond the first plane come as two halves, one message each.
void typed(WPARAM unit, std::int32_t repeat) {
    static key_character high_half = 0;
    auto c = static_cast<key_character>(unit);
    if (c >= 0xD800 && c <= 0xDBFF) {
        high_half = c;
        return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
        if (high_half) on_character(0x10000 + ((high_half - 0xD800) << 10) + (c - 0xDC00), repeat);
        high_half = 0;
        return;
    }
    high_half = 0;
    // Ctrl+Backspace types DEL on Windows; the game knows it as Backspace.
    on_character(c == 0x7F ? 8 : c, repeat);
}

} // namespace

key_message_key key_of(LPARAM lparam) {
    auto bits = static_cast<std::uint32_t>(lparam);
    return {static_cast<std::uint8_t>(bits >> 16), ((bits >> 24) & 1) != 0,
            std::max<std::int32_t>(1, static_cast<std::int32_t>(bits & 0xFFFF))};
}

key_message_result dispatch_key_message(const MSG& message, key_translation translate) {
    // Every key message, releases too, as a standard message loop does:
    // Windows forms an Alt code's character (Alt+254 on the keypad) when it
    // translates the Alt key's release.
    if (std::ranges::find(key_messages, message.message) != std::end(key_messages))
        translate(&message);
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return key_down(message);
    case WM_CHAR:
        typed(message.wParam, key_of(message.lParam).repeat);
        return key_message_result::handled;
    // Alt with a key, a menu combination: what the key types alone is no
    // character of the game's.
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP: return key_message_result::handled;
    default: return key_message_result::not_a_key_message;
    }
}

void refresh_key_states(std::array<std::uint8_t, 128>& states) {
    states.fill(0);
    BYTE keys[256];
    if (!GetKeyboardState(keys)) return;
    for (UINT key = 1; key < 256; ++key) {
        if (!(keys[key] & 0x80)) continue;
        UINT scan_code = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
        if (scan_code > 0 && scan_code < states.size()) states[scan_code] = 1;
    }
}
