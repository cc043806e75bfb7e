// Windows' keyboard messages as the window thread hands them to the key
// handlers. Called under the screen mutex, for each message in queue order,
// before the message is dispatched.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

enum class key_message_result { not_a_key_message, handled, full_screen_switch };

// Translation of a key message into the characters it types (Windows'
// TranslateMessage), which posts them behind it.
using key_translation = BOOL(WINAPI*)(const MSG*);

// A key message is translated first, a key-down's character then handed on
// with the press. A handled message goes no further: not to the window's
// default handling, so no menu opens and Alt+F4 closes nothing.
key_message_result dispatch_key_message(const MSG& message,
                                        key_translation translate = TranslateMessage);

// The key-state table: 1 for every PC scan code whose key is held.
void refresh_key_states(std::array<std::uint8_t, 128>& states);

// What a key message's lParam tells of the key.
struct key_message_key {
    std::uint8_t scan_code; // PC set 1, without the E0 prefix
    bool extended;          // sent with the E0 prefix
    std::int32_t repeat;    // presses the message stands for, at least 1
};
key_message_key key_of(LPARAM lparam);
