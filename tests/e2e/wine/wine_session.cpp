#include "e2e/wine/wine_session.hpp"

#include <gtest/gtest.h>
// After gtest: its names clash with Xlib's macros.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path windows_build = RAETSEL_WINDOWS_BUILD;
const std::filesystem::path wine_run = RAETSEL_SOURCE_DIR "/tools/windows/wine-run";

std::filesystem::path base_prefix() {
    return windows_build / "wine";
}

// Makes the build's prefix if no test of the build has yet; wine-run makes
// it before it starts anything.
bool base_prefix_made() {
    spawn_options quiet;
    quiet.quiet = true;
    return run_command({wine_run.string(), base_prefix().string(), "--version"}, quiet,
                       std::chrono::minutes(3)) == 0;
}

// Beside the build's prefix: hard links stay on one file system.
std::filesystem::path new_folder() {
    std::filesystem::path parent = windows_build / "wine-tests";
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    std::string pattern = (parent / "XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// The registry is written again when the wineserver ends: each copy gets its own.
void unlink_registry(const std::filesystem::path& prefix, std::error_code& error) {
    for (const char* name : {"system.reg", "user.reg", "userdef.reg"}) {
        std::filesystem::path file = prefix / name;
        std::filesystem::path copy = prefix / (std::string(name) + ".copy");
        std::filesystem::copy_file(file, copy, error);
        if (!error) std::filesystem::rename(copy, file, error);
        if (error) return;
    }
}

// Wine gives a key bound before it started no character, but reads the
// binding xdotool makes for a press: characters no layout has are typed
// that way.
// Wine reads that binding when the game translates the press, and xdotool
// takes it back a delay after the release: on a loaded machine the
// default 15 ms is too short a while for the game's thread to run.
const std::string bound_key_delay_ms = "300";

bool is_unicode_keysym(const std::string& name) {
    return name.size() >= 5 && name[0] == 'U' &&
           name.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos;
}

void unbind_keys_of_our_own(const x_display& display) {
    int code = display.keycode_of("U25A0");
    if (code == 0) return;
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(display.connection(), code, 1, &none, 1);
    XSync(display.connection(), False);
}

// Wine takes the desktop's DPI from the user's LogPixels, which the base
// prefix leaves unset (96): written into the copy before its wineserver
// reads it.
bool set_dpi(const std::filesystem::path& prefix, unsigned dpi) {
    std::filesystem::path file = prefix / "user.reg";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string registry = text.str();
    std::string key = "\n[Control Panel\\\\Desktop] ";
    auto at = registry.find(key);
    if (!in || at == std::string::npos) return false;
    at = registry.find('\n', at + key.size());
    if (at == std::string::npos) return false;
    char value[40];
    std::snprintf(value, sizeof value, "\"LogPixels\"=dword:%08x\n", dpi);
    registry.insert(at + 1, value);
    std::ofstream out(file, std::ios::trunc);
    out << registry;
    return static_cast<bool>(out.flush());
}

} // namespace

wine_prefix::wine_prefix(unsigned dpi) {
    if (!base_prefix_made()) {
        ADD_FAILURE() << "cannot make the Wine prefix " << base_prefix();
        return;
    }
    folder_ = new_folder();
    if (folder_.empty()) {
        ADD_FAILURE() << "cannot make a folder under " << windows_build;
        return;
    }
    std::filesystem::path prefix = folder_ / "wine";
    std::error_code error;
    std::filesystem::copy(base_prefix(), prefix,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::create_hard_links |
                              std::filesystem::copy_options::copy_symlinks,
                          error);
    if (!error) unlink_registry(prefix, error);
    if (error) {
        ADD_FAILURE() << "cannot copy the Wine prefix: " << error.message();
        return;
    }
    if (dpi != 96 && !set_dpi(prefix, dpi)) {
        ADD_FAILURE() << "cannot set the DPI in " << prefix / "user.reg";
        return;
    }
    path_ = prefix;
}

wine_prefix::~wine_prefix() {
    if (!path_.empty()) {
        spawn_options spawn;
        spawn.environment = {{"WINEPREFIX", path_.string()}};
        spawn.quiet = true;
        run_command({"wineserver", "-k"}, spawn);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

game_options wine_session::with_window_manager() {
    game_options options;
    options.display.window_manager = true;
    return options;
}

namespace {
game_options under_wine(const wine_prefix& prefix, game_options options) {
    options.command = {wine_run.string(), prefix.path().string(),
                       (windows_build / "raetsel.exe").string()};
    // Wine hands characters outside the X keyboard's locale, such as a
    // typed U+25A0, to the program only under a UTF-8 locale.
    options.environment.insert(options.environment.begin(), {"LC_ALL", "C.UTF-8"});
    auto before = options.before_start;
    options.before_start = [before](const x_display& display) {
        unbind_keys_of_our_own(display);
        if (before) before(display);
    };
    return options;
}
} // namespace

wine_session::wine_session(game_options options, unsigned dpi)
    : wine_prefix_holder(dpi), game_session(under_wine(prefix, std::move(options))) {}

bool wine_session::press(const std::vector<std::string>& keys) {
    if (std::none_of(keys.begin(), keys.end(), is_unicode_keysym)) return game_session::press(keys);
    for (const std::string& key : keys) {
        // Shift alone after it is no key for the game; it only keeps the
        // binding up for the delay.
        bool pressed = is_unicode_keysym(key)
                           ? display().run({"xdotool", "key", "--delay", bound_key_delay_ms, key,
                                            "Shift_L"}) == 0
                           : game_session::press({key});
        if (!pressed) return false;
    }
    return true;
}
