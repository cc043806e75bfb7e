// Keyboard messages built by hand as Windows sends them, dispatched the way
// the window thread drains its queue: translation posts a key's character
// behind its key-down, and both reach the ring in that order.
#include "console/keyboard/ring_fixtures.hpp"
#include "platform/win32/key_events.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using codes = std::vector<std::int32_t>;

// lParam of a key message: repeat count, scan code, extended bit.
LPARAM key_lparam(std::uint8_t scan_code, bool extended = false, int repeat = 1) {
    return static_cast<LPARAM>(repeat | scan_code << 16 | (extended ? 1 << 24 : 0));
}

MSG message(UINT type, WPARAM w, LPARAM l) {
    MSG m{};
    m.message = type;
    m.wParam = w;
    m.lParam = l;
    return m;
}

// Dispatches each message, then whatever translation posted, as the
// window thread takes them from its queue.
codes dispatched(const std::vector<MSG>& messages) {
    for (const MSG& m : messages) {
        EXPECT_NE(dispatch_key_message(m), key_message_result::not_a_key_message);
        MSG posted;
        while (PeekMessageW(&posted, nullptr, 0, 0, PM_REMOVE)) dispatch_key_message(posted);
    }
    return taken_keys();
}

class win32_key_events : public keyboard_screen {};

TEST_F(win32_key_events, the_lparam_gives_scan_code_extended_mark_and_repeat_count) {
    struct lparam_case {
        LPARAM lparam;
        std::uint8_t scan_code;
        bool extended;
        std::int32_t repeat;
    };
    // As Wine delivers them: a, Up, keypad 8, keypad Enter, a held key.
    for (const lparam_case& c :
         {lparam_case{0x001E0001, 0x1E, false, 1}, lparam_case{0x01480001, 0x48, true, 1},
          lparam_case{0x00480001, 0x48, false, 1}, lparam_case{0x011C0001, 0x1C, true, 1},
          lparam_case{0x401E0003, 0x1E, false, 3}, lparam_case{0xC01E0000, 0x1E, false, 1}}) {
        key_message_key key = key_of(c.lparam);
        EXPECT_EQ(key.scan_code, c.scan_code) << std::hex << c.lparam;
        EXPECT_EQ(key.extended, c.extended) << std::hex << c.lparam;
        EXPECT_EQ(key.repeat, c.repeat) << std::hex << c.lparam;
    }
}

TEST_F(win32_key_events, cursor_keys_give_extended_codes_from_either_table) {
    EXPECT_EQ(dispatched({message(WM_KEYDOWN, VK_UP, key_lparam(0x48, true)),
                          message(WM_KEYDOWN, VK_DELETE, key_lparam(0x53, true)),
                          message(WM_KEYDOWN, VK_HOME, key_lparam(0x47)),
                          message(WM_KEYDOWN, VK_F1, key_lparam(0x3B)),
                          message(WM_KEYDOWN, VK_UP, key_lparam(0x48, true, 2))}),
              (codes{0x48FF, 0x53FF, 0x47FF, 0x3BFF, 0x48FF, 0x48FF}));
}

TEST_F(win32_key_events, characters_reach_the_ring_in_code_page_437) {
    EXPECT_EQ(
        dispatched({message(WM_CHAR, L'a', key_lparam(0x1E)),
                    message(WM_CHAR, 0xE4, key_lparam(0x28)),   // a umlaut
                    message(WM_CHAR, 0x25A0, key_lparam(0x60)), // black square
                    message(WM_CHAR, 13, key_lparam(0x1C)), message(WM_CHAR, 8, key_lparam(0x0E)),
                    message(WM_CHAR, 27, key_lparam(0x01)),
                    message(WM_CHAR, 1, key_lparam(0x1E)),      // Ctrl+A
                    message(WM_CHAR, 0x7F, key_lparam(0x0E))}), // Ctrl+Backspace
        (codes{97, 132, 0xFE, 13, 8, 27, 1, 8}));
}

TEST_F(win32_key_events, a_character_beyond_the_first_plane_is_one_character) {
    EXPECT_EQ(dispatched({message(WM_CHAR, 0xD83D, 0), message(WM_CHAR, 0xDE00, 0)}), (codes{'?'}));
}

TEST_F(win32_key_events, key_ups_menu_characters_and_dead_keys_give_nothing) {
    EXPECT_EQ(dispatched({message(WM_KEYUP, VK_UP, key_lparam(0x48, true)),
                          message(WM_SYSKEYUP, VK_MENU, key_lparam(0x38)),
                          message(WM_SYSCHAR, L'x', key_lparam(0x2D)),
                          message(WM_DEADCHAR, 0xB4, key_lparam(0x0D))}),
              codes{});
}

// The keyboard state the messages are read with, as if these keys were held.
class held_keys {
  public:
    explicit held_keys(std::initializer_list<int> keys) {
        BYTE state[256] = {};
        for (int key : keys) state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~held_keys() {
        BYTE none[256] = {};
        SetKeyboardState(none);
    }
};

TEST_F(win32_key_events, modifiers_choose_the_column_and_translation_the_character) {
    {
        held_keys shift({VK_SHIFT, VK_LSHIFT});
        EXPECT_EQ(dispatched({message(WM_KEYDOWN, VK_TAB, key_lparam(0x0F))}), (codes{0x0FFF, 9}));
    }
    {
        // Windows types nothing for Ctrl+Tab; the game still gets its Tab.
        held_keys ctrl({VK_CONTROL, VK_LCONTROL});
        EXPECT_EQ(dispatched({message(WM_KEYDOWN, VK_TAB, key_lparam(0x0F)),
                              message(WM_KEYDOWN, VK_LEFT, key_lparam(0x4B, true))}),
                  (codes{0x94FF, 9, 0x73FF}));
    }
}

TEST_F(win32_key_events, alt_combinations_store_nothing_and_alt_enter_switches_full_screen) {
    held_keys alt({VK_MENU, VK_LMENU});
    EXPECT_EQ(dispatch_key_message(message(WM_SYSKEYDOWN, VK_RETURN, key_lparam(0x1C))),
              key_message_result::full_screen_switch);
    EXPECT_EQ(dispatched({message(WM_SYSKEYDOWN, VK_F4, key_lparam(0x3E)),
                          message(WM_SYSKEYDOWN, 'X', key_lparam(0x2D)),
                          message(WM_SYSKEYDOWN, VK_TAB, key_lparam(0x0F))}),
              codes{});
}

TEST_F(win32_key_events, f10_stores_nothing) {
    EXPECT_EQ(dispatched({message(WM_SYSKEYDOWN, VK_F10, key_lparam(0x44))}), codes{});
}

// What was handed to translation, passed on to Windows' own.
std::vector<UINT> translated;

BOOL WINAPI recording_translation(const MSG* m) {
    translated.push_back(m->message);
    return TranslateMessage(m);
}

TEST_F(win32_key_events, every_key_message_goes_to_translation_releases_too) {
    translated.clear();
    for (const MSG& m : {message(WM_KEYDOWN, VK_SHIFT, key_lparam(0x2A)),
                         message(WM_KEYUP, VK_SHIFT, key_lparam(0x2A)),
                         message(WM_SYSKEYDOWN, VK_MENU, key_lparam(0x38)),
                         message(WM_SYSKEYUP, VK_MENU, key_lparam(0x38)),
                         message(WM_CHAR, L'a', key_lparam(0x1E))})
        dispatch_key_message(m, recording_translation);
    EXPECT_EQ(translated, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}));
    EXPECT_EQ(taken_keys(), codes{'a'});
}

// Alt+254 on the keypad as Windows sends it: the digits, pressed with Alt
// held, store nothing; translating Alt's release posts the character of 254
// in the OEM code page, which a Unicode window gets as U+25A0.
TEST_F(win32_key_events, an_alt_code_types_its_character_after_alts_release) {
    {
        held_keys alt({VK_MENU, VK_LMENU});
        std::vector<MSG> digits = {message(WM_SYSKEYDOWN, VK_MENU, key_lparam(0x38))};
        for (auto [key, scan_code] : {std::pair{VK_NUMPAD2, 0x50}, std::pair{VK_NUMPAD5, 0x4C},
                                      std::pair{VK_NUMPAD4, 0x4B}}) {
            digits.push_back(message(WM_SYSKEYDOWN, key, key_lparam(scan_code)));
            digits.push_back(message(WM_SYSKEYUP, key, key_lparam(scan_code)));
        }
        EXPECT_EQ(dispatched(digits), codes{});
    }
    EXPECT_EQ(dispatched({message(WM_KEYUP, VK_MENU, key_lparam(0x38)),
                          message(WM_CHAR, 0x25A0, key_lparam(0x38))}),
              codes{0xFE});
}

TEST_F(win32_key_events, other_messages_go_on_to_the_window) {
    EXPECT_EQ(dispatch_key_message(message(WM_PAINT, 0, 0)), key_message_result::not_a_key_message);
    EXPECT_EQ(dispatch_key_message(message(WM_CLOSE, 0, 0)), key_message_result::not_a_key_message);
}

} // namespace
