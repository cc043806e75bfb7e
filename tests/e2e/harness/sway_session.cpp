#include "e2e/harness/sway_session.hpp"

#include "e2e/harness/cell_decode.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);

// wtype makes a virtual keyboard for each run; a key sent before the
// game has taken that keyboard's key map is lost.
const std::vector<std::string> wtype_start = {"wtype", "-s", "400"};

// Modifier names as the X tests write them, as wtype knows them. AltGr is
// left out: wtype's key maps have no third level (see wayland_keyboard).
const std::map<std::string, std::string, std::less<>> wtype_modifiers = {
    {"alt", "alt"},
    {"ctrl", "ctrl"},
    {"shift", "shift"},
    {"super", "logo"},
};

// "alt+Return": alt down, Return pressed, alt up.
bool add_key(std::vector<std::string>& argv, std::string_view name) {
    std::vector<std::string> held;
    for (auto plus = name.find('+'); plus != std::string_view::npos; plus = name.find('+')) {
        auto modifier = wtype_modifiers.find(name.substr(0, plus));
        if (modifier == wtype_modifiers.end()) return false;
        held.push_back(modifier->second);
        name.remove_prefix(plus + 1);
    }
    for (const std::string& m : held) argv.insert(argv.end(), {"-M", m});
    argv.insert(argv.end(), {"-k", std::string(name)});
    for (auto m = held.rbegin(); m != held.rend(); ++m) argv.insert(argv.end(), {"-m", *m});
    return true;
}

// SDL's wayland driver leaves a key map's state behind at each key map
// change, and more in libraries it unloads before the process ends, where
// no suppression can name them. The game's own leaks are looked for in the
// X runs; here the sanitizers look for everything else.
std::string leaks_unchecked() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string(options && *options ? std::string(options) + ":" : "") + "detect_leaks=0";
}

} // namespace

std::vector<std::string> wtype_typing(std::string_view text) {
    std::vector<std::string> argv = wtype_start;
    argv.emplace_back(text);
    return argv;
}

std::vector<std::string> wtype_pressing(const std::vector<std::string>& keys) {
    std::vector<std::string> argv = wtype_start;
    for (const std::string& key : keys)
        if (!add_key(argv, key)) return {};
    return argv;
}

sway_session::sway_session(const environment_changes& changes, const sway_output& output, int scale)
    : display_(output), scale_(scale) {
    // The logical units that hold the picture's device pixels, rounded up.
    auto holding = [&](int pixels) {
        return static_cast<int>(std::ceil(pixels * scale / output.scale - 1e-9));
    };
    width_ = holding(screen_width);
    height_ = holding(screen_height);
    if (!display_.ready()) {
        ADD_FAILURE() << "no Wayland display: " << display_.error();
        return;
    }
    spawn_options spawn;
    environment_changes with_leaks_unchecked = {{"ASAN_OPTIONS", leaks_unchecked()}};
    with_leaks_unchecked.insert(with_leaks_unchecked.end(), changes.begin(), changes.end());
    spawn.environment = game_environment(display_.environment(), with_leaks_unchecked);
    game_ = child_process({RAETSEL_BINARY}, spawn);
    std::optional<sway_view> shown = wait_for_view(
        [&](const sway_view& v) {
            return v.content.width == width_ && v.content.height == height_;
        },
        window_wait);
    if (!shown) {
        report_no_window("of app_id \"" + std::string(game_title) + "\"");
        return;
    }
    if (shown->content.width != width_ || shown->content.height != height_) {
        ADD_FAILURE() << "the client area is " << shown->content.width << " x "
                      << shown->content.height << ", not " << width_ << " x " << height_;
        return;
    }
    ready_ = true;
}

std::optional<sway_view> sway_session::view() const {
    std::optional<std::string> tree = display_.tree();
    if (!tree) return std::nullopt;
    return find_view(*tree, game_title);
}

std::optional<sway_view>
sway_session::wait_for_view(const std::function<bool(const sway_view&)>& check,
                            std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<sway_view> seen;
    for (;;) {
        seen = view();
        if (seen && check(*seen)) return seen;
        if (std::chrono::steady_clock::now() >= deadline || !game_.running()) return seen;
        std::this_thread::sleep_for(poll_interval);
    }
}

std::optional<picture> sway_session::grab() {
    std::optional<sway_view> shown = view();
    if (!ready_ || !shown || shown->content.width < width_ || shown->content.height < height_)
        return std::nullopt;
    area picture_area{0, 0, screen_width * scale_, screen_height * scale_};
    std::optional<picture> whole;
    const sway_output& output = display_.output();
    if (output.scale == std::floor(output.scale)) {
        whole = display_.grab({shown->content.x, shown->content.y, width_, height_});
    } else {
        // A window at a fractional place stands at the nearest device pixel,
        // where grim would blend a rectangle of logical units: the whole
        // output is grabbed, and the window cut out of it.
        whole = display_.grab({0, 0, static_cast<int>(output.width / output.scale),
                               static_cast<int>(output.height / output.scale)});
        picture_area.x = static_cast<int>(std::lround(shown->content.x * output.scale));
        picture_area.y = static_cast<int>(std::lround(shown->content.y * output.scale));
    }
    if (!whole || whole->width < picture_area.x + picture_area.width ||
        whole->height < picture_area.y + picture_area.height)
        return std::nullopt;
    return game_pixels(crop(*whole, picture_area), scale_);
}

bool sway_session::type(std::string_view text) {
    return text.empty() || display_.run(wtype_typing(text)) == 0;
}

bool sway_session::press(const std::vector<std::string>& keys) {
    std::vector<std::string> argv = wtype_pressing(keys);
    return keys.empty() || (!argv.empty() && display_.run(argv) == 0);
}

bool sway_session::window_gone() {
    auto deadline = std::chrono::steady_clock::now() + exit_wait;
    for (;;) {
        std::optional<std::string> tree = display_.tree();
        if (tree && !find_view(*tree, game_title)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll_interval);
    }
}
