#include "e2e/harness/x_display.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto start_timeout = std::chrono::seconds(20);

// Xvfb writes the display number and a newline once it accepts clients.
std::string read_display_number(int fd) {
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + start_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

// A fault in a request of a test (a window that went away, say) must not end
// the test program, as Xlib's own handler would.
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// Short repeat delay and interval, so that a held key repeats soon.
void speed_up_auto_repeat(Display* display) {
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, 250, 30);
    XSync(display, False);
}

// The first key sent through XTEST switches the core keyboard over to the
// XTEST device, and every client is told the keyboard map changed. A window
// manager then drops and takes again its key bindings, and a binding pressed
// in between reaches the window instead. Switch before anyone listens.
void make_xtest_the_keyboard(Display* display) {
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

// Characters the tests type that no layout carries. Left to xdotool, each
// press would bind the character to a spare key and unbind it right after;
// a game slow to read the press (under valgrind, say) then finds the key
// unbound and the character is lost. Bound once, before anyone listens.
constexpr const char* keys_of_our_own[] = {"U25A0"};

// The highest key code that carries no keysym at all; 0 when none is free.
int free_keycode(Display* display) {
    int first = 0, last = 0;
    XDisplayKeycodes(display, &first, &last);
    int per_code = 0;
    KeySym* symbols =
        XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_code);
    if (!symbols) return 0;
    int found = 0;
    for (int code = last; code >= first && found == 0; --code) {
        const KeySym* row = symbols + (code - first) * per_code;
        if (std::all_of(row, row + per_code, [](KeySym s) { return s == NoSymbol; })) found = code;
    }
    XFree(symbols);
    return found;
}

// A key bound here is no longer free, so each name finds a key of its own.
bool bind_keys_of_our_own(Display* display) {
    for (const char* name : keys_of_our_own) {
        KeySym symbol = XStringToKeysym(name);
        int code = free_keycode(display);
        if (symbol == NoSymbol || code == 0) return false;
        XChangeKeyboardMapping(display, code, 1, &symbol, 1);
    }
    XSync(display, False);
    return true;
}

bool has_property(Display* display, Window window, const char* name) {
    Atom property = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int result = XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type,
                                    &format, &count, &after, &data);
    if (data) XFree(data);
    return result == Success && type != None;
}

void request_frame_extents(Display* display, Window window) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
}

// Where GNOME's settings daemon, KDE and xrdb put the desktop's density.
void set_desktop_dpi(Display* display, int dpi) {
    std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display, False);
}

} // namespace

void display_closer::operator()(x_connection display) const {
    XCloseDisplay(display);
}

display_connection connect_display(const std::string& name) {
    return display_connection(XOpenDisplay(name.c_str()));
}

x_display::x_display(const display_options& options) {
    XSetErrorHandler(ignore_x_error);
    start_server(options);
    if (!error_.empty()) return;
    if (options.dpi) set_desktop_dpi(connection(), options.dpi);
    speed_up_auto_repeat(connection());
    make_xtest_the_keyboard(connection());
    if (!options.keyboard_layout.empty() &&
        run({"setxkbmap", "-layout", options.keyboard_layout}) != 0)
        error_ = "setxkbmap -layout " + options.keyboard_layout + " failed";
    if (error_.empty() && !bind_keys_of_our_own(connection()))
        error_ = "no free key code for the characters no layout carries";
    if (error_.empty() && options.window_manager) start_window_manager();
}

x_display::~x_display() {
    connection_.reset();
    window_manager_.stop();
    server_.stop();
}

void x_display::start_server(const display_options& display) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    spawn_options options;
    options.inherited_fd = fds[1];
    options.quiet = true;
    // -noreset: a desktop's clients come and go; the server stays as it is,
    // the resources put on its root window with it.
    std::vector<std::string> argv = {"Xvfb",
                                     "-displayfd",
                                     std::to_string(fds[1]),
                                     "-screen",
                                     "0",
                                     std::to_string(display.width) + "x" +
                                         std::to_string(display.height) + "x24",
                                     "-nolisten",
                                     "tcp",
                                     "-noreset"};
    if (display.dpi) argv.insert(argv.end(), {"-dpi", std::to_string(display.dpi)});
    server_ = child_process(argv, options);
    close(fds[1]);
    std::string number = read_display_number(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not report a display";
        return;
    }
    name_ = ":" + number;
    connection_ = connect_display(name_);
    if (!connection_) error_ = "cannot connect to Xvfb on " + name_;
}

void x_display::start_window_manager() {
    spawn_options options;
    options.environment = environment();
    options.quiet = true;
    window_manager_ = child_process({"openbox", "--sm-disable"}, options);
    auto deadline = std::chrono::steady_clock::now() + start_timeout;
    Display* display = connection();
    Window root = DefaultRootWindow(display);
    Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    // Openbox claims the screen before it has read its configuration and
    // looked at the windows already there, and what reaches it in between
    // may go unanswered: a window mapped then is never managed. The frame
    // extents it gives an unmapped window come from its event loop, which
    // runs once all that is done; the request is sent again until then.
    for (int tries = 0; !has_property(display, probe, "_NET_FRAME_EXTENTS"); ++tries) {
        if (!window_manager_.running() || std::chrono::steady_clock::now() > deadline) {
            error_ = "openbox did not start";
            break;
        }
        if (tries % 10 == 0 && has_property(display, root, "_NET_SUPPORTING_WM_CHECK"))
            request_frame_extents(display, probe);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
}

std::optional<int> x_display::run(const std::vector<std::string>& argv) const {
    spawn_options options;
    options.environment = environment();
    return run_command(argv, options);
}

environment_changes x_display::environment() const {
    return {{"DISPLAY", name_}, {"XAUTHORITY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
}

void x_display::kill_server() {
    connection_.reset();
    server_.signal(SIGKILL);
    server_.wait_exit(std::chrono::seconds(10));
}

int x_display::keycode_of(const std::string& keysym_name) const {
    KeySym keysym = XStringToKeysym(keysym_name.c_str());
    return keysym == NoSymbol ? 0 : XKeysymToKeycode(connection(), keysym);
}
