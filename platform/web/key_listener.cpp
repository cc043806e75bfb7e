// The page's key listeners: each keydown is translated at once, since only
// its listener may keep it from the browser or switch to full screen, and
// reaches the key handlers in the presentation cycle it asks for.
#include "platform/web/key_events.hpp"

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
    void (*arrived)() = nullptr;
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
        // On-screen keyboards may leave the code out; named keys carry the
        // code's name as their key.
        stringToUTF8(e.code || e.key || "", code, code_size);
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
    const listeners = [[document, "keydown", down], [document, "keyup", up],
                       [globalThis, "blur", blur]];
    listeners.forEach((l) => l[0].addEventListener(l[1], l[2]));
    Module.raetsel_keys_unlisten = () =>
        listeners.forEach((l) => l[0].removeEventListener(l[1], l[2]));
});
// clang-format on

// What an on-screen keyboard types reaches the page as edits of a text
// field kept out of sight, which a tap on the picture focuses: the text of
// each edit, an input method's committed text, Enter and Backspace. The
// field is kept empty, so nothing gathers in it. Keys that arrive as key
// events are the key listener's, which keeps them from the field.
// clang-format off
EM_JS(void, text_field_listen, (char* code, int code_size), {
    const field = document.getElementById("keys");
    const canvas = document.getElementById("screen");
    if (!field || !canvas) return;
    const press = (name) => {
        stringToUTF8(name, code, code_size);
        _web_key_down(0, 0, 0);
    };
    const type = (text) => {
        for (const c of Array.from(text || "")) _web_typed(c.codePointAt(0));
    };
    const edits = {
        insertText: (e) => type(e.data),
        insertReplacementText: (e) => type(e.data),
        insertLineBreak: () => press("Enter"),
        insertParagraph: () => press("Enter"),
        deleteContentBackward: () => press("Backspace"),
        deleteContentForward: () => press("Delete"),
    };
    // An edit is taken before it happens, where the browser asks first, or
    // when it has happened; never both, as a taken edit does not happen.
    const edit = (e) => {
        if (e.isComposing || !edits[e.inputType]) return;
        edits[e.inputType](e);
        e.preventDefault();
        field.value = "";
    };
    const composed = (e) => {
        type(e.data);
        field.value = "";
    };
    const focus = () => field.focus({preventScroll: true});
    const listeners = [[field, "beforeinput", edit], [field, "input", edit],
                       [field, "compositionend", composed], [canvas, "click", focus]];
    listeners.forEach((l) => l[0].addEventListener(l[1], l[2]));
    Module.raetsel_text_field_unlisten = () => {
        listeners.forEach((l) => l[0].removeEventListener(l[1], l[2]));
        field.blur();
    };
});
// clang-format on

// clang-format off
EM_JS(void, keys_unlisten, (), {
    if (Module.raetsel_keys_unlisten) Module.raetsel_keys_unlisten();
    if (Module.raetsel_text_field_unlisten) Module.raetsel_text_field_unlisten();
    Module.raetsel_keys_unlisten = Module.raetsel_text_field_unlisten = null;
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
    listener.arrived();
    return t.taken ? 1 : 0;
}

// A character an on-screen keyboard typed, with no key of its own.
extern "C" EMSCRIPTEN_KEEPALIVE void web_typed(int character) {
    if (character <= 0) return;
    listener.presses.push_back({key_press{}, static_cast<key_character>(character)});
    listener.arrived();
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_key_up() {
    if (std::uint8_t scan = web_pc_key_of(listened_code()).scan_code)
        listener.held[scan & 0x7F] = 0;
    listener.arrived();
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_keys_released() {
    listener.held.fill(0);
    listener.arrived();
}

void web_keys_listen(void (*arrived)()) {
    listener = {};
    listener.arrived = arrived;
    keys_listen(listener.code, sizeof listener.code);
    text_field_listen(listener.code, sizeof listener.code);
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
