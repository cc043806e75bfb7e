#include "platform/sdl/x11_wake_errors.hpp"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace {

using set_error_handler_function = XErrorHandler (*)(XErrorHandler);

// SDL restores the handler it found when its driver stops, before it closes
// the wake-up connection, where the error shows: so this one is set first.
struct wake_errors_state {
    void* xlib = nullptr;
    set_error_handler_function set_error_handler = nullptr;
    XErrorHandler previous = nullptr;
    bool installed = false;
};

wake_errors_state wake_errors;

int ignore_late_wake_up(Display* display, XErrorEvent* error) {
    if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
    return wake_errors.previous ? wake_errors.previous(display, error) : 0;
}

} // namespace

void x11_ignore_late_wake_ups(const char* driver) {
    if (wake_errors.installed || std::strcmp(driver, "x11") != 0) return;
    // Loaded the way SDL loads it, so the program has no link-time X
    // dependency; kept for the process's life.
    if (!wake_errors.xlib) wake_errors.xlib = SDL_LoadObject("libX11.so.6");
    if (!wake_errors.xlib) return;
    wake_errors.set_error_handler = reinterpret_cast<set_error_handler_function>(
        SDL_LoadFunction(wake_errors.xlib, "XSetErrorHandler"));
    if (!wake_errors.set_error_handler) return;
    wake_errors.previous = wake_errors.set_error_handler(ignore_late_wake_up);
    wake_errors.installed = true;
}

void x11_ignore_late_wake_ups_release() {
    if (!wake_errors.installed) return;
    wake_errors.set_error_handler(wake_errors.previous);
    wake_errors.previous = nullptr;
    wake_errors.installed = false;
}
