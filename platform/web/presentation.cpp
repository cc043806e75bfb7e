#include "platform/web/presentation.hpp"

#include "console/window/screen_state.hpp"
#include "console/window/title.hpp"
#include "platform/platform.hpp"
#include "platform/web/key_events.hpp"
#include "platform/web/picture.hpp"
#include "platform/web/screen_text.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <vector>

namespace {

// What the page reports besides keys, as its listeners number them.
enum page_event : int { page_hidden = 0, page_shown = 1, page_full_screen_switched = 2 };

struct page_state {
    screen_state* screen = nullptr;
    web_picture picture;
    bool running = false;
    bool active = false;
    // The screen lock: one thread, so a count of holds. The program holds
    // it across a sleep only while the bell sounds; a cycle finding it held
    // leaves everything for the one its release asks for.
    std::int32_t holds = 0;
    bool held_up = false;
    // Cycles run when there is something to do: at once for a key or a page
    // event, in the next display frame for rows drawn. Nothing else wakes
    // the page while the player thinks.
    bool frame_asked = false;
    long frame = 0;
    std::vector<page_event> events; // waiting for the next cycle
    std::int32_t field_column = -1, field_row = -1;
};

page_state page;

// Listens for the tab being hidden or shown and for full screen being left
// or entered; keeps the screen awake while the game runs where the browser
// lets it.
// clang-format off
EM_JS(void, page_listen, (const char* title), {
    document.title = UTF8ToString(title);
    // Some browsers (WebKit's) grant the lock only while a key or a tap is
    // being handled: until it is held, each one asks again.
    const held = () => !!Module.raetsel_wake_lock && !Module.raetsel_wake_lock.released;
    const wake = () => {
        const wake_lock = globalThis.navigator && navigator.wakeLock;
        if (!wake_lock || document.hidden || held()) return;
        wake_lock.request("screen")
            .then((lock) => {
                // The game may have ended while the browser decided.
                if (Module.raetsel_page_unlisten && !held()) Module.raetsel_wake_lock = lock;
                else lock.release().catch(() => {});
            })
            .catch(() => {});
    };
    const visibility = () => {
        _web_page_event(document.hidden ? 0 : 1);
        wake();
    };
    const full_screen = () => _web_page_event(2);
    const listeners = [["visibilitychange", visibility], ["fullscreenchange", full_screen],
                       ["keydown", wake], ["pointerdown", wake], ["pointerup", wake]];
    listeners.forEach((l) => document.addEventListener(l[0], l[1], true));
    Module.raetsel_page_unlisten = () => {
        listeners.forEach((l) => document.removeEventListener(l[0], l[1], true));
        if (Module.raetsel_wake_lock) Module.raetsel_wake_lock.release().catch(() => {});
        Module.raetsel_wake_lock = null;
    };
    wake();
    globalThis.raetsel_ready = true;
});
// clang-format on

// clang-format off
EM_JS(void, page_text_field_at, (int column, int row), {
    if (globalThis.raetsel_text_field_at) raetsel_text_field_at(column, row);
});
// clang-format on

// clang-format off
EM_JS(void, page_unlisten, (), {
    if (Module.raetsel_page_unlisten) Module.raetsel_page_unlisten();
    Module.raetsel_page_unlisten = null;
});
// clang-format on

void mark_every_row() {
    changed_rows_mark_all(*page.screen);
}

void activation_changed(bool active) {
    page.active = active;
    page.screen->key_states.fill(0);
    mark_every_row();
    screen_text_shown_again();
}

void handle_page_event(page_event e) {
    switch (e) {
    case page_hidden: return activation_changed(false);
    case page_shown: return activation_changed(true);
    case page_full_screen_switched: return activation_changed(true);
    }
}

// The picture and, for screen readers, its text.
void present_changed_rows() {
    std::optional<row_span> rows = changed_rows_take(*page.screen);
    if (!rows) return;
    screen_text_update(*page.screen, rows->first, rows->last);
    picture_show_rows(page.picture, rows->first, rows->last);
}

// The text field over the cursor's cell, where the browser looks for what
// is typed.
void follow_cursor() {
    const screen_state& s = *page.screen;
    if (s.cursor_column == page.field_column && s.cursor_row == page.field_row) return;
    page.field_column = s.cursor_column;
    page.field_row = s.cursor_row;
    page_text_field_at(page.field_column, page.field_row);
}

EM_BOOL frame_cycle(double, void*) {
    page.frame_asked = false;
    presentation_cycle();
    return EM_FALSE;
}

// A hidden tab shows nothing: its rows wait for it to be shown again.
void ask_for_frame_if_due() {
    if (page.frame_asked || !page.running) return;
    if (!page.held_up && !(page.active && changed_rows_any(*page.screen))) return;
    page.frame_asked = true;
    page.frame = emscripten_request_animation_frame(frame_cycle, nullptr);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_page_event(int kind) {
    if (!page.running || kind < page_hidden || kind > page_full_screen_switched) return;
    page.events.push_back(static_cast<page_event>(kind));
    presentation_cycle();
    // The program's wait looks again, as it would after any sleep.
    key_signal_give();
}

void presentation_cycle() {
    if (!page.running) return;
    if (page.holds > 0) {
        page.held_up = true;
        return;
    }
    page.held_up = false;
    presentation_lock();
    if (page.active) {
        present_changed_rows();
        web_key_states(page.screen->key_states);
    }
    for (page_event e : page.events) handle_page_event(e);
    page.events.clear();
    handle_key_events();
    if (page.active) follow_cursor();
    presentation_unlock();
}

std::int32_t presentation_open(const char* title, std::int32_t width, std::int32_t height) {
    presentation_close();
    page.screen = current_screen();
    if (!page.screen || !page.screen->visible_framebuffer) return 1;
    if (!picture_open(page.picture, page.screen->visible_framebuffer, width, height)) return 1;
    screen_text_reset();
    page_listen(title_as_utf8(title).c_str());
    web_keys_listen(presentation_cycle);
    page.running = true;
    page.active = true;
    mark_every_row();
    ask_for_frame_if_due();
    return 0;
}

void presentation_close() {
    if (!page.running) return;
    page.running = false;
    if (page.frame_asked) emscripten_cancel_animation_frame(page.frame);
    page.frame_asked = page.held_up = false;
    page.field_column = page.field_row = -1;
    web_keys_unlisten();
    page_unlisten();
    screen_text_close();
    picture_close(page.picture);
    page.events.clear();
    page.screen = nullptr;
    page.holds = 0;
}

void presentation_lock() {
    ++page.holds;
}

void presentation_unlock() {
    if (page.holds > 0) --page.holds;
    if (page.holds == 0) ask_for_frame_if_due();
}
