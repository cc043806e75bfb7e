// The page's key listeners: each keydown is translated at once, since only
// its listener may keep it from the browser or switch to full screen, and
// waits for the next presentation cycle to reach the key handlers.
#include "console/keyboard/web_key_events.hpp"

#include <emscripten.h>

#include <cstring>
#include <deque>

namespace {

struct waiting_press {
    key_press press;
    key_character typed;
};

struct key_listener_state {
    char code[32] = {}; // KeyboardEvent.code, written by the listener
    std::deque<waiting_press> presses;
    std::array<std::uint8_t, 128> held{};
};

key_listener_state listener;

// Listens on the document, so no click is needed first. The first key is
// the gesture that lets the page sound the bell later.
// clang-format off
EM_JS(void, keys_listen, (char* code, int code_size), {
    const modifiers = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) |
                            (e.altKey || e.getModifierState("AltGraph") ? 4 : 0);
    const character = (key) => {
        const characters = Array.from(key);
        return characters.length == 1 ? characters[0].codePointAt(0) : 0;
    };
    const audio = () => {
        try {
            const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
            if (!Module.raetsel_audio && Context) Module.raetsel_audio = new Context();
            if (Module.raetsel_audio && Module.raetsel_audio.state == "suspended")
                Module.raetsel_audio.resume().catch(() => {});
        } catch (e) {
        }
    };
    const down = (e) => {
        // Cmd combinations stay the browser's and the system's.
        if (e.metaKey) return;
        audio();
        stringToUTF8(e.code || "", code, code_size);
        const composing = e.isComposing || e.key == "Dead" || e.key == "Process";
        const result = _web_key_down(character(e.key || ""), modifiers(e), composing ? 1 : 0);
        if (result & 1) e.preventDefault();
        if (result & 2) {
            const full = document.fullscreenElement;
            const switched =
                full ? document.exitFullscreen() : document.documentElement.requestFullscreen();
            if (switched) switched.catch(() => {});
        }
    };
    const up = (e) => {
        stringToUTF8(e.code || "", code, code_size);
        _web_key_up();
    };
    const blur = () => _web_keys_released();
    document.addEventListener("keydown", down);
    document.addEventListener("keyup", up);
    globalThis.addEventListener("blur", blur);
    Module.raetsel_keys_unlisten = () => {
        document.removeEventListener("keydown", down);
        document.removeEventListener("keyup", up);
        globalThis.removeEventListener("blur", blur);
    };
});
// clang-format on

// clang-format off
EM_JS(void, keys_unlisten, (), {
    if (Module.raetsel_keys_unlisten) Module.raetsel_keys_unlisten();
    Module.raetsel_keys_unlisten = null;
});
// clang-format on

std::string_view listened_code() {
    return {listener.code, strnlen(listener.code, sizeof listener.code)};
}

} // namespace

// Bit 1 of the result: the page keeps the key; bit 2: switch full screen.
extern "C" EMSCRIPTEN_KEEPALIVE int web_key_down(int character, int modifiers, int composing) {
    web_key_down_event event{listened_code(), static_cast<key_character>(character),
                             static_cast<unsigned>(modifiers), composing != 0};
    web_key_translation t = translate_web_key_down(event);
    if (t.full_screen) return 3;
    if (t.press.scan_code) listener.held[t.press.scan_code & 0x7F] = 1;
    listener.presses.push_back({t.press, t.typed});
    return t.taken ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_key_up() {
    if (std::uint8_t scan = web_pc_key_of(listened_code()).scan_code)
        listener.held[scan & 0x7F] = 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_keys_released() {
    listener.held.fill(0);
}

void web_keys_listen() {
    listener = {};
    keys_listen(listener.code, sizeof listener.code);
}

void web_keys_unlisten() {
    keys_unlisten();
    listener.presses.clear();
}

void handle_key_events() {
    for (const waiting_press& p : listener.presses) {
        on_key_down(p.press);
        if (p.typed) on_character(p.typed, 1);
    }
    listener.presses.clear();
}

void web_key_states(std::array<std::uint8_t, 128>& states) {
    states = listener.held;
}
