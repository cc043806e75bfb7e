#include "console/window/web_presentation.hpp"

#include "console/keyboard/web_key_events.hpp"
#include "console/window/screen_state.hpp"
#include "console/window/title.hpp"
#include "console/window/web_picture.hpp"
#include "console/window/web_screen_text.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double cycle_milliseconds = 10;

// What the page reports besides keys, as its listeners number them.
enum page_event : int { page_hidden = 0, page_shown = 1, page_full_screen_switched = 2 };

struct page_state {
    screen_state* screen = nullptr;
    web_picture picture;
    bool running = false;
    bool active = false;
    // The screen lock: one thread, so a count of holds. The program holds
    // it across a sleep only while the bell sounds; a cycle finding it held
    // leaves everything for the next one.
    std::int32_t holds = 0;
    long timer = 0;
    std::vector<page_event> events; // waiting for the next cycle
};

page_state page;

// Listens for the tab being hidden or shown and for full screen being left
// or entered; keeps the screen awake while the game runs where the browser
// lets it.
// clang-format off
EM_JS(void, page_listen, (const char* title), {
    document.title = UTF8ToString(title);
    const wake = () => {
        const wake_lock = globalThis.navigator && navigator.wakeLock;
        if (!wake_lock || document.hidden) return;
        wake_lock.request("screen")
            .then((lock) => {
                // The game may have ended while the browser decided.
                if (Module.raetsel_page_unlisten) Module.raetsel_wake_lock = lock;
                else lock.release().catch(() => {});
            })
            .catch(() => {});
    };
    const visibility = () => {
        _web_page_event(document.hidden ? 0 : 1);
        wake();
    };
    const full_screen = () => _web_page_event(2);
    document.addEventListener("visibilitychange", visibility);
    document.addEventListener("fullscreenchange", full_screen);
    Module.raetsel_page_unlisten = () => {
        document.removeEventListener("visibilitychange", visibility);
        document.removeEventListener("fullscreenchange", full_screen);
        if (Module.raetsel_wake_lock) Module.raetsel_wake_lock.release().catch(() => {});
        Module.raetsel_wake_lock = null;
    };
    wake();
    globalThis.raetsel_ready = true;
});
// clang-format on

// clang-format off
EM_JS(void, page_unlisten, (), {
    if (Module.raetsel_page_unlisten) Module.raetsel_page_unlisten();
    Module.raetsel_page_unlisten = null;
});
// clang-format on

void mark_every_row() {
    std::fill(page.screen->changed_rows.begin(), page.screen->changed_rows.end(), 1);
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
    std::vector<std::uint8_t>& rows = page.screen->changed_rows;
    auto first = std::find_if(rows.begin(), rows.end(), [](std::uint8_t r) { return r != 0; });
    if (first == rows.end()) return;
    auto last = std::find_if(rows.rbegin(), rows.rend(), [](std::uint8_t r) { return r != 0; });
    int first_row = static_cast<int>(first - rows.begin());
    int last_row = static_cast<int>(rows.rend() - last) - 1;
    screen_text_update(*page.screen, first_row, last_row);
    picture_show_rows(page.picture, first_row, last_row);
    std::fill(first, last.base(), 0);
}

void timer_cycle(void*) {
    presentation_cycle();
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_page_event(int kind) {
    if (page.running && kind >= page_hidden && kind <= page_full_screen_switched)
        page.events.push_back(static_cast<page_event>(kind));
}

void presentation_cycle() {
    if (!page.running || page.holds > 0) return;
    presentation_lock();
    present_changed_rows();
    if (page.active) web_key_states(page.screen->key_states);
    for (page_event e : page.events) handle_page_event(e);
    page.events.clear();
    handle_key_events();
    presentation_unlock();
}

std::int32_t presentation_open(const char* title, std::int32_t width, std::int32_t height) {
    presentation_close();
    page.screen = current_screen();
    if (!page.screen || !page.screen->visible_framebuffer) return 1;
    if (!picture_open(page.picture, page.screen->visible_framebuffer, width, height)) return 1;
    screen_text_reset();
    page_listen(title_as_utf8(title).c_str());
    web_keys_listen();
    page.running = true;
    page.active = true;
    mark_every_row();
    page.timer = emscripten_set_interval(timer_cycle, cycle_milliseconds, nullptr);
    return 0;
}

void presentation_close() {
    if (!page.running) return;
    page.running = false;
    emscripten_clear_interval(page.timer);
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
}
