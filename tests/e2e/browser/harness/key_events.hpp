// Key presses as Chromium receives them from a keyboard: the key's name,
// its physical code, the text it types, the Windows virtual key code and
// the modifiers held, for Input.dispatchKeyEvent.
#pragma once

#include "e2e/browser/harness/devtools.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Input.dispatchKeyEvent's modifier bits.
inline constexpr int alt_modifier = 1;
inline constexpr int ctrl_modifier = 2;
inline constexpr int shift_modifier = 8;

struct keystroke {
    std::string key;  // KeyboardEvent.key
    std::string code; // KeyboardEvent.code; empty for a key of unknown position
    std::string text; // what the press types; empty for none
    int key_code = 0; // windowsVirtualKeyCode
    int modifiers = 0;
};

// A named key: "Enter", "Backspace", "Tab", "Escape", "Delete", "Insert",
// "Home", "End", "ArrowLeft" and the other arrows, "F1", "Dead´" (the
// German acute dead key); a modifier prefix "Shift+", "Ctrl+" or "Alt+"
// adds that modifier ("Alt+Enter", "Ctrl+m").
std::optional<keystroke> named_key(std::string_view name);

// The presses that type UTF-8 text: printable ASCII on a US layout,
// ä ö ü ß on a German one, é on a French one, and any other character from
// a key of unknown position.
std::vector<keystroke> presses_for_text(std::string_view text);

// The protocol's parameters of the press's down and up events.
json key_down_params(const keystroke& press);
json key_up_params(const keystroke& press);

// The press of a modifier key itself ("Alt", "Control", "Shift").
keystroke modifier_key(int modifier);
