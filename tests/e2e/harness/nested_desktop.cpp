/*
 * Starts a Wayland compositor nested in a private Xvfb and tells tests how to reach it. The
 * constructor brings up the X server, writes weston.ini into a runtime folder and, under root,
 * hands folder and config to nobody. It then starts the compositor, mutter after a session bus of
 * its own, and waits for the compositor's socket and, where the kind has one, its output window,
 * which it focuses. When Xwayland is asked for, it then looks for mutter's Xwayland in /proc. The
 * first failing step sets error_ and ends the chain, so ready() tells whether the desktop can be
 * used.
 */
#include "e2e/harness/nested_desktop.hpp"

#include "e2e/harness/typing.hpp"
#include "e2e/harness/window_find.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto start_timeout = std::chrono::seconds(30);
// The same id that as_nobody_under_root passes to setpriv, so the compositor runs as the user that
// owns its runtime folder and config.
constexpr unsigned nobody = 65534;
// Both compositors are given this socket name; wait_until_up waits for the file of that name in
// the runtime folder, and environment() hands it to clients as WAYLAND_DISPLAY.
constexpr const char* socket_name = "raetsel-desktop";

// No panel over the windows, a plain background, no locking or blanking.
constexpr const char* weston_config = "[core]\n"
                                      "idle-time=0\n"
                                      "[shell]\n"
                                      "panel-position=none\n"
                                      "background-color=0xff1a3c5a\n"
                                      "locking=false\n";

struct desktop_command {
    std::vector<std::string> argv;
    environment_changes environment;
    // The title of the compositor's window on the X server; empty for none.
    std::string output_title;
    bool needs_session_bus = false;
};

// mutter's output mode and weston's output window are in device pixels;
// weston is told its size in logical units.
desktop_command command_for(desktop_kind kind, const std::filesystem::path& config,
                            const desktop_options& o) {
    const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
    switch (kind) {
    // mutter takes its output size and scale from environment variables, and it is the only kind
    // whose command asks for a session bus.
    case desktop_kind::mutter: {
        desktop_command mutter{
            {"mutter", "--wayland", "--nested", std::string("--wayland-display=") + socket_name},
            {{"MUTTER_DEBUG_DUMMY_MODE_SPECS", size},
             {"MUTTER_DEBUG_DUMMY_MONITOR_SCALES", std::to_string(o.scale)}},
            "mutter",
            true};
        if (!o.xwayland) mutter.argv.emplace_back("--no-x11");
        return mutter;
    }
    case desktop_kind::weston:
        return {{"weston", "--backend=x11-backend.so", "--use-pixman",
                 std::string("--socket=") + socket_name, "--scale=" + std::to_string(o.scale),
                 "--width=" + std::to_string(o.width / o.scale),
                 "--height=" + std::to_string(o.height / o.scale), "--config=" + config.string()},
                {},
                "Weston Compositor - screen0"};
    // The headless back-end has no window on the X server, so its title is empty; wait_until_up
    // then stops at the socket and output_window_ stays 0.
    case desktop_kind::weston_headless:
        return {{"weston", "--backend=headless-backend.so", "--use-pixman",
                 std::string("--socket=") + socket_name, "--config=" + config.string()},
                {},
                ""};
    }
    return {};
}

bool as_root() {
    return geteuid() == 0;
}

bool owned_by_nobody(const std::filesystem::path& path) {
    // When not root there is nothing to hand over, which counts as success; as root a failed chown
    // fails the constructor's check.
    return !as_root() || chown(path.c_str(), nobody, nobody) == 0;
}

std::vector<std::string> as_nobody_under_root(std::vector<std::string> argv) {
    // As root, setpriv runs the command with nobody's user and group and no supplementary groups;
    // otherwise argv is returned unchanged.
    if (as_root())
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return argv;
}

// Waits until path exists, while the process that makes it runs.
bool wait_for_file(const std::filesystem::path& path, child_process& maker,
                   std::chrono::steady_clock::time_point deadline) {
    // With the error_code overload, a path that cannot be checked counts as missing instead of
    // throwing.
    std::error_code error;
    while (!std::filesystem::exists(path, error)) {
        // Gives up early once the maker has exited, as the file will not come then; the deadline
        // comes from the caller, so waits can share one.
        if (std::chrono::steady_clock::now() >= deadline || !maker.running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// An X screen that the compositor's output window fits on.
display_options screen_holding(const desktop_options& o) {
    display_options screen;
    // The X screen keeps its default size in a dimension where that is larger, and grows to the
    // output's size where it is not.
    screen.width = std::max(o.width, screen.width);
    screen.height = std::max(o.height, screen.height);
    return screen;
}

} // namespace

nested_desktop::nested_desktop(desktop_kind kind, const desktop_options& options)
    : x_(screen_holding(options)), options_(options) {
    if (!x_.ready()) {
        error_ = "no X server: " + x_.error();
        return;
    }
    std::filesystem::path config = runtime_.path() / "weston.ini";
    std::ofstream(config) << weston_config;
    // Folder and config go to nobody because under root the compositor runs as nobody and must
    // read the config and make its socket in the folder.
    if (runtime_.path().empty() || !owned_by_nobody(runtime_.path()) || !owned_by_nobody(config)) {
        error_ = "cannot make a runtime directory for the compositor";
        return;
    }
    // start_compositor reports nothing itself; wait_until_up decides whether the compositor came
    // up.
    start_compositor(kind);
    if (!wait_until_up(kind))
        error_ = "the compositor did not start";
    else if (options_.xwayland && !find_xwayland())
        error_ = "mutter started no Xwayland";
}

nested_desktop::~nested_desktop() {
    // The compositor is stopped before the session bus it may be using.
    compositor_.stop();
    session_bus_.stop();
}

// Where a session keeps its bus; the game finds it there as well.
std::filesystem::path nested_desktop::bus_socket() const {
    return runtime_.path() / "bus";
}

bool nested_desktop::start_session_bus() {
    spawn_options options;
    options.quiet = true;
    // The bus runs as nobody under root too, with its socket in the runtime folder, where
    // bus_socket finds it.
    session_bus_ =
        child_process(as_nobody_under_root({"dbus-daemon", "--session", "--nofork",
                                            "--address=unix:path=" + bus_socket().string()}),
                      options);
    // The bus is ready once its socket file exists.
    return wait_for_file(bus_socket(), session_bus_,
                         std::chrono::steady_clock::now() + start_timeout);
}

void nested_desktop::start_compositor(desktop_kind kind) {
    desktop_command command = command_for(kind, runtime_.path() / "weston.ini", options_);
    spawn_options options;
    options.quiet = true;
    // Runtime folder and home are the private folder and DISPLAY is the Xvfb; XAUTHORITY,
    // WAYLAND_DISPLAY and the bus address are unset, so none of the test's own session reaches the
    // compositor.
    options.environment = {{"XDG_RUNTIME_DIR", runtime_.path().string()},
                           {"HOME", runtime_.path().string()},
                           {"DISPLAY", x_.name()},
                           {"XAUTHORITY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}};
    options.environment.insert(options.environment.end(), command.environment.begin(),
                               command.environment.end());
    if (command.needs_session_bus) {
        // When the bus does not come up, compositor_ is left unstarted.
        if (!start_session_bus()) return;
        options.environment.emplace_back("DBUS_SESSION_BUS_ADDRESS",
                                         "unix:path=" + bus_socket().string());
    }
    compositor_ = child_process(as_nobody_under_root(command.argv), options);
}

// The socket comes first; the window on the X server once the output is
// set up.
bool nested_desktop::wait_until_up(desktop_kind kind) {
    // Called again only for the title, which does not depend on the config path, so an empty path
    // is passed.
    std::string title = command_for(kind, {}, options_).output_title;
    auto deadline = std::chrono::steady_clock::now() + start_timeout;
    // One deadline covers both waits: the window wait gets only the time the socket wait left.
    if (!wait_for_file(runtime_.path() / socket_name, compositor_, deadline)) return false;
    if (title.empty()) return true;
    std::optional<x_window> window =
        wait_for_window(x_.connection(), title,
                        std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now()));
    if (!window) return false;
    output_window_ = *window;
    // Focused so that keys typed on the X server reach the compositor.
    return focus_window(x_, output_window_);
}

// mutter starts its Xwayland as a child on a display of its choosing, with
// an authority file of its own: both are read from the command line.
bool nested_desktop::find_xwayland() {
    auto deadline = std::chrono::steady_clock::now() + start_timeout;
    // Scans /proc every 50 ms until the deadline, and only while mutter still runs.
    while (std::chrono::steady_clock::now() < deadline && compositor_.running()) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            std::ifstream in(entry.path() / "cmdline");
            std::vector<std::string> argv;
            // A cmdline file holds the arguments separated by NUL bytes; entries that are not
            // processes give no arguments and fail the size test below.
            for (std::string arg; std::getline(in, arg, '\0');) argv.push_back(arg);
            if (argv.size() < 2 || !argv[0].ends_with("Xwayland")) continue;
            auto authority = std::find(argv.begin(), argv.end(), "-auth");
            // ++authority steps from -auth to its value; a trailing -auth with no value is
            // skipped, and so is an authority file outside the runtime folder, which tells
            // mutter's Xwayland from others on the machine.
            if (authority == argv.end() || ++authority == argv.end() ||
                !authority->starts_with(runtime_.path().string()))
                continue;
            // The display is taken as the first argument after the program name.
            xwayland_display_ = argv[1];
            xwayland_authority_ = *authority;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

display_connection nested_desktop::connect_xwayland() const {
    // Without Xwayland the connection is empty.
    if (xwayland_display_.empty()) return {};
    // Xlib reads the authority file's name from the environment alone.
    const char* before = std::getenv("XAUTHORITY");
    std::string saved = before ? before : "";
    // The variable is set only around the connect call and then restored, or unset if it was unset
    // before, so the test process's other X connections keep their authority.
    setenv("XAUTHORITY", xwayland_authority_.c_str(), 1);
    display_connection connection = connect_display(xwayland_display_);
    if (before)
        setenv("XAUTHORITY", saved.c_str(), 1);
    else
        unsetenv("XAUTHORITY");
    return connection;
}

environment_changes nested_desktop::environment() const {
    environment_changes changes = {{"XDG_RUNTIME_DIR", runtime_.path().string()},
                                   {"WAYLAND_DISPLAY", socket_name}};
    // Without Xwayland, DISPLAY and XAUTHORITY are unset so that X clients reach no display at
    // all; with it they name mutter's Xwayland and its authority file.
    if (xwayland_display_.empty()) {
        changes.emplace_back("DISPLAY", std::nullopt);
        changes.emplace_back("XAUTHORITY", std::nullopt);
    } else {
        changes.emplace_back("DISPLAY", xwayland_display_);
        changes.emplace_back("XAUTHORITY", xwayland_authority_);
    }
    return changes;
}

std::optional<picture> nested_desktop::grab() const {
    // Headless weston and a failed start leave output_window_ at 0, so there is nothing to grab.
    if (!output_window_) return std::nullopt;
    return grab_window(x_.connection(), output_window_, options_.width, options_.height);
}

// weston follows the pointer's motion alone, not where it stands: driven
// into the far corner and then the near one, it stands where the X server's
// pointer does, at 0, 0, and from there goes where it is sent.
bool nested_desktop::point_at(int x, int y) const {
    auto move = [&](int to_x, int to_y) {
        return x_.run({"xdotool", "mousemove", std::to_string(to_x), std::to_string(to_y)}) == 0;
    };
    // The moves run in order and stop at the first xdotool that fails.
    return move(options_.width - 1, options_.height - 1) && move(0, 0) && move(x, y);
}

bool nested_desktop::click() const {
    // Clicks button 1 wherever the pointer stands.
    return x_.run({"xdotool", "click", "1"}) == 0;
}
