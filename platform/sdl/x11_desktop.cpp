/*
 * Asks the X server what SDL does not, on the display of SDL's own window: whether a window
 * manager runs, the desktop's DPI as a whole scale, and the window manager's frame extents. It
 * also ends the process at once when the display is lost. xlib() loads the Xlib functions once per
 * process. x11_window_of yields a display only for an X11 window with Xlib loaded, so every public
 * function returns a neutral value otherwise. The install and release of the error handler form a
 * pair that keeps the previous handler in file statics.
 */
#include "platform/sdl/x11_desktop.hpp"

#include "console/window/whole_scale.hpp"
#include "platform/sdl/xft_dpi.hpp"

#include <SDL_syswm.h>

#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// Xlib is loaded by SDL's X11 driver at run time; taking its functions
// the same way keeps the program free of a link-time X dependency.
struct xlib_functions {
    Atom (*intern_atom)(Display*, const char*, Bool) = nullptr;
    Window (*default_root_window)(Display*) = nullptr;
    int (*get_window_property)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                               unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    Status (*send_event)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*flush)(Display*) = nullptr;
    XIOErrorHandler (*set_io_error_handler)(XIOErrorHandler) = nullptr;
    bool loaded = false;
};

template <typename F>
void take(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
}

const xlib_functions& xlib() {
    static const xlib_functions functions = [] {
        xlib_functions f;
        void* library = SDL_LoadObject("libX11.so.6");
        if (!library) return f;
        take(library, "XInternAtom", f.intern_atom);
        take(library, "XDefaultRootWindow", f.default_root_window);
        take(library, "XGetWindowProperty", f.get_window_property);
        take(library, "XFree", f.free);
        take(library, "XSendEvent", f.send_event);
        take(library, "XFlush", f.flush);
        take(library, "XSetIOErrorHandler", f.set_io_error_handler);
        // Set only when all seven symbols were found.
        f.loaded = f.intern_atom && f.default_root_window && f.get_window_property && f.free &&
                   f.send_event && f.flush && f.set_io_error_handler;
        return f;
    }();
    return functions;
}

struct x11_window {
    Display* display = nullptr;
    Window window = None;
};

x11_window x11_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL_GetWindowWMInfo requires info.version to be set first, which SDL_VERSION does.
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return {};
    // Checking loaded here lets every caller that gets a display call through xlib() without
    // checking again.
    if (info.subsystem != SDL_SYSWM_X11 || !xlib().loaded) return {};
    return {info.info.x11.display, info.info.x11.window};
}

Display* x11_display_of(SDL_Window* window) {
    return x11_window_of(window).display;
}

// Whether window has a property of the given type, by the property's name.
bool has_property(Display* display, Window window, const char* name, Atom of_type) {
    const xlib_functions& x = xlib();
    // With True, a name never interned gives None, which means no window can have the property,
    // and no atom is created.
    Atom property = x.intern_atom(display, name, True);
    if (property == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* value = nullptr;
    // Reads one 32-bit unit from offset 0 without deleting it. When the type differs, Xlib returns
    // the actual type with no data, which the check below rejects.
    int status = x.get_window_property(display, window, property, 0, 1, False, of_type, &type,
                                       &format, &count, &remaining, &value);
    if (value) x.free(value);
    return status == Success && type == of_type && count == 1;
}

// A property's text, as long as it is; empty when it is missing or no text.
std::string text_property(Display* display, Window window, const char* name) {
    const xlib_functions& x = xlib();
    Atom property = x.intern_atom(display, name, True);
    if (property == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* value = nullptr;
    // The length is counted in 32-bit units, so up to 4 MiB of text is read.
    constexpr long longest = 1 << 20; // in 32-bit units
    int status = x.get_window_property(display, window, property, 0, longest, False, XA_STRING,
                                       &type, &format, &count, &remaining, &value);
    std::string text;
    // Only 8-bit STRING is taken; for format 8, count is the number of bytes.
    if (status == Success && type == XA_STRING && format == 8 && value)
        text.assign(reinterpret_cast<const char*>(value), count);
    if (value) x.free(value);
    return text;
}

// A window manager answers at once from its event loop.
constexpr auto frame_answer_wait = std::chrono::milliseconds(200);
// With a 200 ms deadline, this allows about a hundred checks.
constexpr auto frame_answer_poll = std::chrono::milliseconds(2);

void request_frame_extents(const x11_window& w) {
    const xlib_functions& x = xlib();
    XEvent request{};
    // This is the EWMH request: a client message about the window, sent to the root, where the
    // window manager listens with these masks. The window manager answers by setting
    // _NET_FRAME_EXTENTS on the window.
    request.xclient.type = ClientMessage;
    request.xclient.window = w.window;
    request.xclient.message_type = x.intern_atom(w.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    x.send_event(w.display, x.default_root_window(w.display), False,
                 SubstructureRedirectMask | SubstructureNotifyMask, &request);
    // Flushed so the request is out before the deadline starts.
    x.flush(w.display);
}

// Xlib calls exit() once this returns, and exit() on the window thread
// would run screen_close there, which waits for that very thread.
int end_on_display_loss(Display*) {
    // _exit skips atexit handlers and static destructors, so nothing waits for the window thread.
    _exit(1);
}

XIOErrorHandler previous_handler = nullptr;
// Guards against a second install, which would overwrite previous_handler with this file's own
// handler.
bool handler_installed = false;

} // namespace

bool x11_without_window_manager(SDL_Window* window) {
    Display* display = x11_display_of(window);
    if (!display) return false;
    // EWMH window managers put _NET_SUPPORTING_WM_CHECK on the root; without it, none is assumed.
    // A window not on X gives false.
    return !has_property(display, xlib().default_root_window(display), "_NET_SUPPORTING_WM_CHECK",
                         XA_WINDOW);
}

int x11_desktop_scale(SDL_Window* window) {
    Display* display = x11_display_of(window);
    if (!display) return 1;
    // For example, Xft.dpi 192 gives 192 / 96 = 2 and a scale of 2; 120 gives 1.25 and a scale of
    // 1; no value gives 1.
    std::optional<double> dpi =
        xft_dpi(text_property(display, xlib().default_root_window(display), "RESOURCE_MANAGER"));
    return dpi ? whole_scale(*dpi / base_dpi) : 1;
}

bool x11_ask_frame_extents(SDL_Window* window) {
    x11_window w = x11_window_of(window);
    // Without a window manager, nobody would answer, so there is no wait.
    if (!w.display || x11_without_window_manager(window)) return false;
    request_frame_extents(w);
    auto deadline = std::chrono::steady_clock::now() + frame_answer_wait;
    // If the property is already there from an earlier answer, this returns true at once; on
    // timeout, false.
    while (!has_property(w.display, w.window, "_NET_FRAME_EXTENTS", XA_CARDINAL)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(frame_answer_poll);
    }
    return true;
}

void x11_exit_on_display_loss(SDL_Window* window) {
    // A repeated call, or one for a window not on X, does nothing.
    if (handler_installed || !x11_display_of(window)) return;
    previous_handler = xlib().set_io_error_handler(end_on_display_loss);
    handler_installed = true;
}

void x11_exit_on_display_loss_release() {
    // A release without an install does nothing; otherwise Xlib's previous handler comes back.
    if (!handler_installed) return;
    xlib().set_io_error_handler(previous_handler);
    handler_installed = false;
}
