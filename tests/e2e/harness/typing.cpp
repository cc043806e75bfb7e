/*
 * Sends keyboard and window-manager input to windows on the test's X display. Text and named key
 * sequences go through xdotool run on that display, paced by key_delay_ms. Single held or released
 * keys go through XTest on the test's own connection and are synced so they reach the server
 * before the call returns. Without a window manager, focus is set directly; with one, the window
 * is activated through xdotool and then polled until the active window and the X input focus
 * agree.
 */
#include "e2e/harness/typing.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Between two key events: the game's window thread looks every 10 ms.
const std::string key_delay_ms = "15";

// Returns false and sends nothing when the name is no keysym or no key of the current map carries
// it.
bool fake_key(Display* display, std::string_view keysym_name, bool down) {
    KeySym keysym = XStringToKeysym(std::string(keysym_name).c_str());
    KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0) return false;
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XSync(display, False);
    return true;
}

} // namespace

bool type_text(const x_display& display, std::string_view text) {
    if (text.empty()) return true;
    // The "--" ends xdotool's options, so text that begins with '-' is typed rather than parsed.
    return display.run({"xdotool", "type", "--delay", key_delay_ms, "--", std::string(text)}) == 0;
}

bool press_keys(const x_display& display, const std::vector<std::string>& names) {
    if (names.empty()) return true;
    std::vector<std::string> argv = {"xdotool", "key", "--delay", key_delay_ms};
    argv.insert(argv.end(), names.begin(), names.end());
    return display.run(argv) == 0;
}

bool hold_key(const x_display& display, std::string_view keysym_name) {
    return fake_key(display.connection(), keysym_name, true);
}

bool release_key(const x_display& display, std::string_view keysym_name) {
    return fake_key(display.connection(), keysym_name, false);
}

bool tap_key(const x_display& display, std::string_view keysym_name) {
    // The release goes out only when the press did, so a failed hold leaves no stray release.
    return hold_key(display, keysym_name) && release_key(display, keysym_name);
}

void set_num_lock(const x_display& display, bool on) {
    // Asks XKB which modifier bit Num Lock is bound to. Locking with that mask as both the
    // affected and the new value sets it; a new value of 0 clears it.
    unsigned int mask = XkbKeysymToModifiers(display.connection(), XK_Num_Lock);
    XkbLockModifiers(display.connection(), XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(display.connection(), False);
}

void send_close_request(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

bool has_input_focus(Display* display, Window window) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == window;
}

Window active_window(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window active = None;
    // Reads at most one WINDOW item of the root's _NET_ACTIVE_WINDOW. Xlib hands format-32 data
    // back as longs, hence the unsigned long read. The result is None when the property is unset
    // or has another shape.
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        active = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return active;
}

bool focus_window(const x_display& display, Window window) {
    if (!display.has_window_manager()) {
        XSetInputFocus(display.connection(), window, RevertToParent, CurrentTime);
        XSync(display.connection(), False);
        return true;
    }
    if (display.run({"xdotool", "windowactivate", "--sync", std::to_string(window)}) != 0)
        return false;
    return wait_for_focus(display, window);
}

// The window manager marks the window active before it hands it the
// keyboard, and may take the keyboard away for a moment while it changes
// the window's state.
bool wait_for_focus(const x_display& display, Window window) {
    Display* connection = display.connection();
    auto focused = [&] {
        return has_input_focus(connection, window) &&
               (!display.has_window_manager() || active_window(connection) == window);
    };
    // Polls every 5 ms for up to 5 seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!focused()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
