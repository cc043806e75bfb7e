#include "platform/win32/presentation.hpp"

#include "console/keyboard/keyboard.hpp"
#include "console/window/screen_state.hpp"
#include "console/window/title.hpp"
#include "platform/threaded/window_thread.hpp"
#include "platform/win32/key_events.hpp"
#include "platform/win32/picture.hpp"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <string>

namespace {

constexpr std::int32_t flag_full_screen = 1;
constexpr std::int32_t flag_no_switch = 4;

// The window state: set up by open on the opening thread, then the window
// thread's alone until close has joined it; only the thread's own record is
// shared.
struct window_state {
    std::wstring title;
    std::int32_t client_width = 0, client_height = 0;
    std::int32_t window_flags = 0;
    std::int32_t refresh_request = 0;
    bool active = false;
    window_thread_state thread;
    // Set by the main thread's release when it has flagged rows, and by
    // close; the thread sleeps on it and on its messages between cycles.
    HANDLE wake_up = nullptr;
    // A wake-up is set and no cycle has begun since.
    std::atomic<bool> wake_up_pending{false};

    screen_state* screen = nullptr;
    win32_picture picture;
};

window_state window;

std::wstring wide(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
    return text;
}

void mark_every_row() {
    changed_rows_mark_all(*window.screen);
}

void activation_changed(bool active) {
    window.active = active;
    window.screen->key_states.fill(0);
    mark_every_row();
}

void switch_full_screen() {
    if (window.window_flags & flag_no_switch) return;
    picture_switch_full_screen(window.picture);
    window.window_flags = (window.window_flags & ~flag_full_screen) |
                          (window.picture.full_screen ? flag_full_screen : 0);
    window.active = true;
    mark_every_row();
}

void paint(HWND handle) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle, &ps);
    picture_show_all(window.picture, dc);
    EndPaint(handle, &ps);
}

bool system_command(WPARAM command) {
    switch (command & 0xFFF0) {
    // Only full screen gives the picture more room.
    case SC_MAXIMIZE:
        if (window.active && !window.picture.full_screen) switch_full_screen();
        return true;
    // The screen stays on while the game is in front.
    case SC_SCREENSAVE:
    case SC_MONITORPOWER: return window.active;
    default: return false;
    }
}

LRESULT CALLBACK window_procedure(HWND handle, UINT message, WPARAM w, LPARAM l) {
    // Messages sent while the window is being made come before the picture
    // knows its window.
    if (!window.picture.window) return DefWindowProcW(handle, message, w, l);
    switch (message) {
    case WM_ACTIVATE: activation_changed(LOWORD(w) != WA_INACTIVE && !HIWORD(w)); return 0;
    case WM_SIZE:
        if (w == SIZE_MINIMIZED) {
            activation_changed(false);
            return 0;
        }
        // The window system may settle the size after a switch has drawn
        // the picture: it is laid out and shown again on the size it gives.
        picture_show_all(window.picture);
        mark_every_row();
        return 0;
    case WM_PAINT: paint(handle); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_DISPLAYCHANGE:
        picture_show_all(window.picture);
        mark_every_row();
        return 0;
    case WM_GETDPISCALEDSIZE:
        if (window.picture.full_screen) break;
        *reinterpret_cast<SIZE*>(l) =
            picture_frame_size_at(window.picture, static_cast<unsigned>(w));
        return TRUE;
    case WM_DPICHANGED:
        picture_dpi_changed(window.picture, LOWORD(w), *reinterpret_cast<const RECT*>(l));
        mark_every_row();
        return 0;
    case WM_CLOSE: on_close_box(); return 0;
    case WM_SYSCOMMAND:
        if (system_command(w)) return 0;
        break;
    default: break;
    }
    return DefWindowProcW(handle, message, w, l);
}

void handle_messages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        switch (dispatch_key_message(message)) {
        case key_message_result::handled: continue;
        case key_message_result::full_screen_switch:
            if (window.active) switch_full_screen();
            continue;
        case key_message_result::not_a_key_message: break;
        }
        DispatchMessageW(&message);
    }
}

void present_changed_rows() {
    if (!window.active && window.picture.full_screen) return;
    if (std::optional<row_span> rows = changed_rows_take(*window.screen))
        picture_show_rows(window.picture, rows->first, rows->last);
}

// Sleeps until a message comes or the main thread wakes the thread. Key
// messages are so handled as they come: Wine reads a key's character from
// the X keyboard map when the message is translated, and a key bound only
// for the press (as on-screen keyboards and xdotool bind characters no
// layout has) is gone a few milliseconds on.
void sleep_between_cycles() {
    MsgWaitForMultipleObjectsEx(1, &window.wake_up, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void presentation_cycles() {
    while (window.thread.running.load()) {
        sleep_between_cycles();
        if (!window.thread.running.load()) return;
        std::lock_guard hold(*window.thread.screen_mutex);
        window.wake_up_pending = false;
        present_changed_rows();
        if (window.active) refresh_key_states(window.screen->key_states);
        handle_messages();
        // What the messages flagged (a restore, a switch) will not wait for
        // the next message.
        present_changed_rows();
    }
}

std::int32_t display_refresh_rate() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
    // 0 and 1 stand for the hardware's default.
    return mode.dmDisplayFrequency > 1 ? static_cast<std::int32_t>(mode.dmDisplayFrequency) : 0;
}

bool window_up() {
    picture_request request{window.title,
                            window.client_width,
                            window.client_height,
                            window.screen->visible_framebuffer,
                            (window.window_flags & flag_full_screen) != 0,
                            window_procedure};
    if (!picture_open(window.picture, request)) return false;
    // Kept up for as long as this thread runs; its end gives it back.
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
    window.screen->refresh_rate = display_refresh_rate();
    window.active = true;
    mark_every_row();
    return true;
}

void window_down() {
    picture_close(window.picture);
    SetThreadExecutionState(ES_CONTINUOUS);
}

void window_thread(std::promise<bool> ready) {
    if (!window_up()) return ready.set_value(false);
    ready.set_value(true);
    presentation_cycles();
    window_down();
}

} // namespace

std::int32_t presentation_open(const char* title, std::int32_t width, std::int32_t height,
                               std::int32_t refresh, std::int32_t flags) {
    presentation_close();
    window.screen = current_screen();
    if (!window.screen || !window.screen->visible_framebuffer) return 1;
    window.title = wide(title_as_utf8(title));
    window.client_width = width;
    window.client_height = height;
    window.window_flags = flags;
    window.refresh_request = refresh;
    // Auto-reset: each wake-up ends one sleep.
    window.wake_up = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!window.wake_up) return 1;
    return window_thread_start(window.thread, window_thread) ? 0 : 1;
}

void presentation_close() {
    if (window.thread.running.exchange(false)) SetEvent(window.wake_up);
    window_thread_stop(window.thread);
    if (window.wake_up) CloseHandle(window.wake_up);
    window.wake_up = nullptr;
    window.wake_up_pending = false;
    window.screen = nullptr;
    window.active = false;
}

void presentation_lock() {
    window_thread_lock(window.thread);
}

// The outermost release: rows flagged meanwhile are presented at once.
void presentation_unlock() {
    bool wake = window.thread.running.load() && changed_rows_any(*window.screen) &&
                !window.wake_up_pending.exchange(true);
    window_thread_unlock(window.thread);
    if (wake) SetEvent(window.wake_up);
}
