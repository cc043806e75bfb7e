// The page's keyboard events as the presentation cycle hands them to the
// key handlers: KeyboardEvent.code gives the PC scan code and the extended
// mark, KeyboardEvent.key the press's character.
#pragma once

#include "console/keyboard/keyboard.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct web_pc_key {
    std::uint8_t scan_code = 0;      // PC set 1; 0 for a code a PC keyboard lacks
    bool extended = false;           // sent with the E0 prefix
    key_character own_character = 0; // the US legend, letters in upper case
};

struct web_key_code {
    std::string_view code; // KeyboardEvent.code
    web_pc_key key;
};

// Every KeyboardEvent.code the page knows a PC key for.
std::span<const web_key_code> web_key_codes();

// The key at a KeyboardEvent.code position.
web_pc_key web_pc_key_of(std::string_view code);

// One keydown as the page reports it.
struct web_key_down_event {
    std::string_view code;       // KeyboardEvent.code
    key_character character = 0; // KeyboardEvent.key when it is one character
    unsigned modifiers = 0;      // AltGraph counts as Alt
    bool composing = false;      // a dead key or an input method's key
};

// What a keydown gives the game.
struct web_key_translation {
    key_press press;
    key_character typed = 0;  // for on_character, 0 for none
    bool taken = false;       // the page keeps the key from the browser
    bool full_screen = false; // Alt+Enter: the switch, no key at all
};

web_key_translation translate_web_key_down(const web_key_down_event& event);

// Starts and stops the page's key listeners; until then and afterwards keys
// reach the browser alone. Each key, and each key let go, calls arrived,
// which runs a presentation cycle.
void web_keys_listen(void (*arrived)());
void web_keys_unlisten();

// In the presentation cycle, under the screen lock: the presses since the
// last cycle to the key handlers, in order.
void handle_key_events();
// The key-state table from the keys held now.
void web_key_states(std::array<std::uint8_t, 128>& states);
