/*
 * Builds a private desktop for screen reader tests and reads back what Orca says. The constructor
 * prepares a temporary home with XDG folders and a display with a window manager. It then runs
 * start_session, start_speech, start_orca and open_page in that order; a failing step stops the
 * chain and leaves a message in error_. Every child gets environment(), which points it at the
 * home's folders and the desktop's own D-Bus session. Tests type and press keys through xdotool
 * and read speech by parsing Orca's debug log, where wait_for polls utterances from a given index.
 */
#include "e2e/browser/harness/screen_reader_desktop.hpp"

#include "e2e/browser/harness/browser_session.hpp"

#include "console/text/code_page.hpp"

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

constexpr auto start_wait = std::chrono::seconds(30);
// Milliseconds between xdotool's keystrokes, passed as its --delay argument.
constexpr const char* key_delay_ms = "120";

// The keyboard the tests type on: an ordinary layout with the black square
// on a key of its own. Loaded as an XKB map, since browsers do not see a
// key bound through the core protocol.
constexpr std::string_view keymap = R"xkb(xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols { include "pc+us+inet(evdev)" key <LSGT> { [ U25A0 ] }; };
    xkb_geometry { include "pc(pc105)" };
};
)xkb";

// Firefox without its first-run pages, update checks and reports.
constexpr std::string_view firefox_prefs = R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("browser.translations.automaticallyPopup", false);
user_pref("app.update.enabled", false);
)";

// Orca's log written a line at a time, so that the tests read it as it
// grows.
constexpr std::string_view orca_customizations = R"(import orca.debug
orca.debug.debugFile.reconfigure(line_buffering=True)
)";

// The result of flush reports a failure to open or to write.
bool write_file(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path);
    out << text;
    return bool(out.flush());
}

// done is checked before the deadline, so a condition that is already true returns at once.
// Otherwise it is polled every 50 ms, and a slow done may run past timeout.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Only spaces are trimmed: "  ab  " gives "ab", and a line of spaces gives an empty string.
std::string trimmed(std::string_view line) {
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(line.substr(first, line.find_last_not_of(' ') - first + 1));
}

std::string unescaped(std::string text) {
    // &amp; comes last, so "&amp;lt;" ends as the text "&lt;" rather than "<". Stepping past each
    // replacement keeps a replaced character from being scanned again.
    static const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [entity, character] : entities)
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos;
             at += character.size())
            text.replace(at, entity.size(), character);
    return text;
}

// The message of one logged utterance: the SSML's text, its marks gone,
// each line trimmed.
std::string spoken_text(std::string_view ssml) {
    // Tags are removed before entities are unescaped, so an escaped "&lt;b&gt;" survives as the
    // text "<b>".
    std::string text = std::regex_replace(std::string(ssml), std::regex("<[^>]*>"), "");
    std::istringstream lines(unescaped(text));
    std::string spoken;
    for (std::string line; std::getline(lines, line);) {
        if (line = trimmed(line); line.empty()) continue;
        if (!spoken.empty()) spoken += '\n';
        spoken += line;
    }
    return spoken;
}

} // namespace

std::vector<std::string> readable_lines(const expected_screen& screen) {
    std::vector<std::string> lines;
    for (const std::string& row : screen.rows) {
        std::string text;
        // Each byte of a row is a code page 437 character, converted to Unicode and appended as
        // UTF-8. Blank rows are dropped, so the indices are not row numbers.
        for (char b : row) utf8_append(text, cp437_to_unicode(static_cast<std::uint8_t>(b)));
        if (std::string line = trimmed(text); !line.empty()) lines.push_back(line);
    }
    return lines;
}

screen_reader_desktop::screen_reader_desktop(desktop_browser browser)
    : home_("raetsel-reader"),
      display_(display_options{.window_manager = true, .keyboard_layout = {}}) {
    if (!display_.ready()) {
        error_ = "no display: " + display_.error();
        return;
    }
    for (const char* folder : {"runtime", "config", "cache", "data", "orca", "browser"})
        std::filesystem::create_directories(home_.path() / folder);
    // The runtime folder is restricted to its owner, as the XDG base directory rules ask of
    // XDG_RUNTIME_DIR.
    std::filesystem::permissions(home_.path() / "runtime", std::filesystem::perms::owner_all);
    log_ = home_.path() / "orca.log";
    // The && chain stops at the first failed step, whose message is already in error_.
    if (start_session() && start_speech() && start_orca()) open_page(browser);
}

screen_reader_desktop::~screen_reader_desktop() {
    // The browser and Orca go first, before the speech, sound and bus processes they talk to.
    browser_.stop();
    orca_.stop();
    // Orca started speech-dispatcher as a daemon of its own; the helpers
    // of the two buses end with their bus.
    std::ifstream pid_file(home_.path() / "runtime/speech-dispatcher/pid/speech-dispatcher.pid");
    // Nothing is signalled when speech-dispatcher wrote no pid file.
    if (int pid = 0; pid_file >> pid && pid > 0) kill(pid, SIGTERM);
    sound_.stop();
    accessibility_bus_.stop();
    // bus_pid_ is set only when dbus-launch succeeded.
    if (bus_pid_ > 0) kill(bus_pid_, SIGTERM);
}

environment_changes screen_reader_desktop::environment() const {
    // bus_address_ is empty until start_session parses it, so callers must take environment()
    // again after that.
    environment_changes changes = display_.environment();
    const std::filesystem::path& home = home_.path();
    changes.insert(changes.end(), {{"XDG_RUNTIME_DIR", (home / "runtime").string()},
                                   {"XDG_CONFIG_HOME", (home / "config").string()},
                                   {"XDG_CACHE_HOME", (home / "cache").string()},
                                   {"XDG_DATA_HOME", (home / "data").string()},
                                   {"DBUS_SESSION_BUS_ADDRESS", bus_address_},
                                   {"GTK_MODULES", "gail:atk-bridge"},
                                   {"ACCESSIBILITY_ENABLED", "1"},
                                   {"NO_AT_BRIDGE", std::nullopt}});
    return changes;
}

// A D-Bus session of the desktop's own, accessibility switched on in it,
// and its accessibility bus; the keyboard map.
bool screen_reader_desktop::start_session() {
    spawn_options options;
    options.environment = environment();
    // dbus-launch --sh-syntax prints shell assignments; the address is taken from between single
    // quotes and the pid as digits.
    std::optional<std::string> launched =
        command_output({"dbus-launch", "--sh-syntax"}, options, start_wait);
    std::smatch address, pid;
    if (!launched ||
        !std::regex_search(*launched, address, std::regex("DBUS_SESSION_BUS_ADDRESS='([^']*)'")) ||
        !std::regex_search(*launched, pid, std::regex("DBUS_SESSION_BUS_PID=([0-9]+)"))) {
        error_ = "dbus-launch failed";
        return false;
    }
    bus_address_ = address[1];
    bus_pid_ = std::stoi(pid[1]);
    // Refreshed so that gsettings and every later child use the new session bus.
    options.environment = environment();
    if (run_command(
            {"gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"},
            options) != 0) {
        error_ = "gsettings failed";
        return false;
    }
    options.quiet = true;
    accessibility_bus_ =
        child_process({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, options);
    std::filesystem::path map = home_.path() / "keymap.xkb";
    // xkbcomp compiles the map and loads it into the display; -w 0 silences its warnings.
    if (!write_file(map, keymap) ||
        run_command({"xkbcomp", "-w", "0", map.string(), display_.name()}, options) != 0) {
        error_ = "xkbcomp could not load the keyboard map";
        return false;
    }
    return true;
}

// speech-dispatcher as Orca will start it, speaking into PulseAudio's null
// sink, which takes speech at the pace of a sound card.
bool screen_reader_desktop::start_speech() {
    std::filesystem::path config = home_.path() / "config" / "speech-dispatcher";
    std::error_code error;
    // Copies the system configuration into the home. A copy error is checked below, before the
    // edited file is written.
    std::filesystem::copy("/etc/speech-dispatcher", config,
                          std::filesystem::copy_options::recursive, error);
    std::ifstream in(config / "speechd.conf");
    std::ostringstream settings;
    // The appended lines choose PulseAudio output and the espeak-ng module.
    settings << in.rdbuf() << "\nAudioOutputMethod \"pulse\"\nDefaultModule espeak-ng\n";
    in.close();
    if (error || !write_file(config / "speechd.conf", settings.str())) {
        error_ = "cannot set up speech-dispatcher: " + error.message();
        return false;
    }
    spawn_options options;
    options.environment = environment();
    options.quiet = true;
    // -n skips PulseAudio's default configuration, and --daemonize=no keeps it a child that sound_
    // can stop. An idle time of -1 keeps it from exiting when idle, and the two -L options load
    // the null sink and the local socket protocol.
    sound_ = child_process({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
                            "module-null-sink sink_name=null", "-L", "module-native-protocol-unix"},
                           options);
    // The native socket appears under XDG_RUNTIME_DIR once PulseAudio accepts clients, so its
    // existence serves as the readiness signal.
    std::filesystem::path socket = home_.path() / "runtime" / "pulse" / "native";
    if (!wait_until([&] { return std::filesystem::exists(socket); }, start_wait)) {
        error_ = "pulseaudio did not start";
        return false;
    }
    return true;
}

bool screen_reader_desktop::start_orca() {
    std::filesystem::path prefs = home_.path() / "orca";
    // Written into the folder that Orca gets with -u.
    if (!write_file(prefs / "orca-customizations.py", orca_customizations)) {
        error_ = "cannot write Orca's customizations";
        return false;
    }
    spawn_options options;
    options.environment = environment();
    options.quiet = true;
    orca_ = child_process({"orca", "-u", prefs.string(), "--debug-file=" + log_.string()}, options);
    // Orca says so once it speaks.
    if (!wait_for([](const std::string&) { return true; }, 0, start_wait)) {
        // Orca refuses to start beside another Orca of the same user.
        error_ = "Orca did not start speaking (is another Orca running?)";
        return false;
    }
    return true;
}

bool screen_reader_desktop::open_page(desktop_browser browser) {
    std::filesystem::path folder = home_.path() / "browser";
    std::filesystem::path page = folder / "raetsel.html";
    std::error_code error;
    // The built page is copied into the home so the browser opens it from a file URL.
    if (!std::filesystem::copy_file(built_page(), page, error)) {
        error_ = "cannot copy the page (make web writes it): " + error.message();
        return false;
    }
    std::string url = "file://" + page.string();
    std::vector<std::string> argv;
    if (browser == desktop_browser::chromium) {
        // --force-renderer-accessibility builds the page's accessibility tree up front, so Orca
        // can read it. The profile folder lives in the home.
        argv = {"chromium",
                "--no-sandbox",
                "--force-renderer-accessibility",
                "--user-data-dir=" + (folder / "profile").string(),
                "--no-first-run",
                "--no-default-browser-check",
                "--disable-gpu",
                "--disable-background-networking",
                "--disable-component-update",
                "--disable-sync",
                "--disable-features=Translate",
                url};
    } else {
        std::filesystem::create_directories(folder / "profile");
        if (!write_file(folder / "profile" / "user.js", firefox_prefs)) {
            error_ = "cannot write Firefox's profile";
            return false;
        }
        // --no-remote starts a separate instance even when another Firefox is running.
        argv = {"firefox-esr", "--no-remote", "--profile", (folder / "profile").string(), url};
    }
    spawn_options options;
    options.environment = environment();
    options.quiet = true;
    browser_ = child_process(argv, options);
    // The comma expression stores the message and yields false.
    return browser_.started() || (error_ = "the browser did not start", false);
}

std::vector<std::string> screen_reader_desktop::utterances() {
    // Rereads the whole log on each call, so an utterance keeps its index while the log grows.
    std::ifstream in(log_);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    static constexpr std::string_view start = "SPEECH DISPATCHER: Speaking '";
    static constexpr std::string_view end = "</speak>'";
    std::vector<std::string> found;
    for (std::size_t at = 0; (at = text.find(start, at)) != std::string::npos;) {
        at += start.size();
        std::size_t stop = text.find(end, at);
        if (stop == std::string::npos) break; // still being written
        // Each utterance is the text between the marker and the closing tag, reduced by
        // spoken_text.
        found.push_back(spoken_text(std::string_view(text).substr(at, stop - at)));
        // Scanning resumes at the end marker, so text inside one utterance cannot start the next
        // match.
        at = stop;
    }
    return found;
}

std::optional<std::size_t>
screen_reader_desktop::wait_for(const std::function<bool(const std::string&)>& wanted,
                                std::size_t from, std::chrono::milliseconds timeout) {
    // found is set by the first match at or after from; it stays empty on timeout.
    std::optional<std::size_t> found;
    wait_until(
        [&] {
            std::vector<std::string> said = utterances();
            for (std::size_t n = from; n < said.size() && !found; ++n)
                if (wanted(said[n])) found = n;
            return found.has_value();
        },
        timeout);
    return found;
}

bool screen_reader_desktop::type(std::string_view text) {
    spawn_options options;
    options.environment = environment();
    // "--" ends xdotool's options, so text that begins with a dash is typed rather than parsed.
    return run_command({"xdotool", "type", "--delay", key_delay_ms, "--", std::string(text)},
                       options) == 0;
}

bool screen_reader_desktop::press(const std::vector<std::string>& names) {
    // Each name is one xdotool key argument; the keys are pressed in order with the same delay
    // between them.
    std::vector<std::string> argv = {"xdotool", "key", "--delay", key_delay_ms};
    argv.insert(argv.end(), names.begin(), names.end());
    spawn_options options;
    options.environment = environment();
    return run_command(argv, options) == 0;
}
