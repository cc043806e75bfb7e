#include "platform/sdl/presentation.hpp"

#include "console/keyboard/keyboard.hpp"
#include "console/window/screen_state.hpp"
#include "console/window/title.hpp"
#include "platform/sdl/key_events.hpp"
#include "platform/sdl/picture.hpp"
#include "platform/sdl/process_setup.hpp"
#include "platform/sdl/x11_desktop.hpp"
#include "platform/sdl/x11_wake_errors.hpp"
#include "platform/threaded/window_thread.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr std::int32_t flag_full_screen = 1;
constexpr std::int32_t flag_no_switch = 4;
// Between cycles the thread sleeps in SDL's event wait, which the main
// thread ends when it has flagged rows. The bound keeps what SDL does only
// while it pumps alive at rest: the screen saver's reset, the input
// methods' talk over D-Bus.
constexpr int event_wait_bound_ms = 1000;
std::atomic<int> event_wait_bound{event_wait_bound_ms};
// Drivers whose event wait SDL makes poll every millisecond, having no
// wake-up of their own, get a timed cycle instead.
constexpr auto polling_cycle = std::chrono::milliseconds(10);
constexpr std::array<const char*, 2> drivers_with_wake_up = {"x11", "wayland"};

// The window state: set up by open on the opening thread, then the window
// thread's alone until close has joined it; only the thread's own record is
// shared.
struct window_state {
    std::string title; // UTF-8
    std::int32_t client_width = 0, client_height = 0;
    std::int32_t window_flags = 0;
    std::int32_t refresh_request = 0;
    bool active = false;
    bool focused = false, minimised = false;
    // Maximised while inactive: full screen once active again.
    bool maximise_pending = false;
    bool saved_screen_saver = true;
    bool waits_for_events = false;
    window_thread_state thread;
    // A wake-up is on its way and no cycle has begun since: one is enough,
    // and more would only fill SDL's queue.
    std::atomic<bool> wake_up_pending{false};

    sdl_driver driver{};
    screen_state* screen = nullptr;
    sdl_picture picture;
};

window_state window;

bool full_screen_wanted() {
    return window.window_flags & flag_full_screen;
}

void mark_every_row() {
    changed_rows_mark_all(*window.screen);
}

void full_screen_for_maximise();

void activation_changed() {
    window.active = window.focused && !window.minimised;
    window.screen->key_states.fill(0);
    mark_every_row();
    full_screen_for_maximise();
}

void note_full_screen() {
    window.window_flags = (window.window_flags & ~flag_full_screen) |
                          (window.picture.full_screen ? flag_full_screen : 0);
}

void switch_full_screen() {
    if (window.window_flags & flag_no_switch) return;
    picture_switch_full_screen(window.picture);
    note_full_screen();
    window.active = true;
    mark_every_row();
}

// Only full screen gives the picture more room. The click on the maximise
// box may take the focus away until the compositor has maximised the window
// (weston): the switch then waits for the window to be active again.
void full_screen_for_maximise() {
    if (!window.maximise_pending || !window.active) return;
    window.maximise_pending = false;
    if (!window.picture.full_screen) switch_full_screen();
}

// The display may also switch full screen on its own, by a key of the
// compositor's say; the next switch then goes the other way.
void size_changed() {
    picture_follow_window(window.picture);
    note_full_screen();
}

void handle_window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: window.focused = true; return activation_changed();
    case SDL_WINDOWEVENT_FOCUS_LOST: window.focused = false; return activation_changed();
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: window.minimised = true; return activation_changed();
    case SDL_WINDOWEVENT_RESTORED: window.maximise_pending = false; [[fallthrough]];
    case SDL_WINDOWEVENT_SHOWN: window.minimised = false; return activation_changed();
    case SDL_WINDOWEVENT_EXPOSED: return picture_show_all(window.picture);
    case SDL_WINDOWEVENT_SIZE_CHANGED: return size_changed();
    case SDL_WINDOWEVENT_CLOSE: return on_close_box();
    case SDL_WINDOWEVENT_MAXIMIZED:
        window.maximise_pending = true;
        return full_screen_for_maximise();
    default: return;
    }
}

void handle_event(const SDL_Event& e) {
    switch (dispatch_key_event(e)) {
    case key_event_result::handled: return;
    case key_event_result::full_screen_switch:
        if (window.active) switch_full_screen();
        return;
    case key_event_result::not_a_key_event: break;
    }
    if (e.type == SDL_WINDOWEVENT) return handle_window_event(e.window);
    if (e.type == SDL_DISPLAYEVENT) {
        picture_show_all(window.picture);
        mark_every_row();
    }
}

void handle_events() {
    // One pump per cycle; taking the queue out touches no server.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle_event(e);
}

void present_changed_rows() {
    if (!window.active && window.picture.full_screen) return;
    if (std::optional<row_span> rows = changed_rows_take(*window.screen))
        picture_show_rows(window.picture, rows->first, rows->last);
}

bool driver_has_wake_up(const char* name) {
    return std::any_of(drivers_with_wake_up.begin(), drivers_with_wake_up.end(),
                       [name](const char* d) { return std::strcmp(d, name) == 0; });
}

void sleep_between_cycles() {
    if (window.waits_for_events)
        SDL_WaitEventTimeout(nullptr, event_wait_bound.load());
    else
        std::this_thread::sleep_for(polling_cycle);
}

// On the main thread, only while the window thread runs; the last one is
// close's, which then waits for the thread to end.
void wake_window_thread() {
    SDL_Event wake_up{};
    wake_up.type = SDL_USEREVENT;
    SDL_PushEvent(&wake_up);
}

void presentation_cycles() {
    while (window.thread.running.load()) {
        sleep_between_cycles();
        if (!window.thread.running.load()) return;
        std::lock_guard hold(*window.thread.screen_mutex);
        window.wake_up_pending = false;
        present_changed_rows();
        if (window.active) refresh_key_states(window.screen->key_states);
        handle_events();
        picture_settle(window.picture);
        // What the events flagged (a restore, a switch) will not wait for
        // the next event.
        present_changed_rows();
    }
}

std::int32_t display_refresh_rate() {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window.picture.window);
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void driver_hints() {
    if (window.driver.software_surface)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

bool window_up() {
    driver_hints();
    if (SDL_VideoInit(window.driver.name) != 0) return false;
    window.waits_for_events = driver_has_wake_up(window.driver.name);
    window.saved_screen_saver = SDL_IsScreenSaverEnabled();
    SDL_DisableScreenSaver();
    picture_request request{window.title.c_str(), window.client_width,
                            window.client_height, window.screen->visible_framebuffer,
                            full_screen_wanted(), window.driver.fixed_by_limits};
    if (!picture_open(window.picture, request)) {
        if (window.saved_screen_saver) SDL_EnableScreenSaver();
        SDL_VideoQuit();
        return false;
    }
    x11_exit_on_display_loss(window.picture.window);
    SDL_StartTextInput();
    window.screen->refresh_rate = display_refresh_rate();
    window.focused = true;
    window.minimised = false;
    window.maximise_pending = false;
    window.active = true;
    mark_every_row();
    return true;
}

void window_down() {
    SDL_StopTextInput();
    x11_exit_on_display_loss_release();
    picture_close(window.picture);
    if (window.saved_screen_saver) SDL_EnableScreenSaver();
    SDL_VideoQuit();
}

void window_thread(std::promise<bool> ready) {
    x11_ignore_late_wake_ups(window.driver.name);
    if (!window_up()) {
        x11_ignore_late_wake_ups_release();
        return ready.set_value(false);
    }
    ready.set_value(true);
    presentation_cycles();
    window_down();
    x11_ignore_late_wake_ups_release();
}

// SDL keeps per-thread data, its error text among it, that only its own
// threads release when they end.
void window_thread_main(std::promise<bool> ready) {
    window_thread(std::move(ready));
    SDL_TLSCleanup();
}

} // namespace

std::int32_t presentation_open(const sdl_driver& driver, const char* title, std::int32_t width,
                               std::int32_t height, std::int32_t refresh, std::int32_t flags) {
    presentation_close();
    window.screen = current_screen();
    if (!window.screen || !window.screen->visible_framebuffer) return 1;
    sdl_process_setup();
    window.driver = driver;
    window.title = title_as_utf8(title);
    window.client_width = width;
    window.client_height = height;
    window.window_flags = flags;
    window.refresh_request = refresh;
    return window_thread_start(window.thread, window_thread_main) ? 0 : 1;
}

void presentation_close() {
    if (window.thread.running.exchange(false) && window.waits_for_events) wake_window_thread();
    window_thread_stop(window.thread);
    window.wake_up_pending = false;
    window.screen = nullptr;
    window.active = false;
}

void presentation_set_wait_bound(std::int32_t milliseconds) {
    event_wait_bound = milliseconds > 0 ? milliseconds : event_wait_bound_ms;
}

void presentation_lock() {
    window_thread_lock(window.thread);
}

// The outermost release: rows flagged meanwhile are presented at once.
void presentation_unlock() {
    bool wake = window.waits_for_events && window.thread.running.load() &&
                changed_rows_any(*window.screen) && !window.wake_up_pending.exchange(true);
    window_thread_unlock(window.thread);
    if (wake) wake_window_thread();
}
