#include "e2e/harness/sway_display.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto start_timeout = std::chrono::seconds(20);
constexpr unsigned nobody = 65534;

// No X server for the game to fall back on, no bar, nothing but the output.
std::string sway_config(const sway_output& output) {
    std::ostringstream config;
    config << "xwayland disable\n"
           << "output HEADLESS-1 resolution " << output.width << "x" << output.height << " scale "
           << output.scale << "\n";
    return config.str();
}

// sway refuses to run as root: root runs it as nobody. Anyone else runs
// it as themselves.
bool as_root() {
    return geteuid() == 0;
}

bool owned_by_nobody(const std::filesystem::path& path) {
    return !as_root() || chown(path.c_str(), nobody, nobody) == 0;
}

// The folder itself is made with mode 0700, as a runtime directory must be.
bool set_up_runtime_directory(const std::filesystem::path& directory, const sway_output& output) {
    if (directory.empty() || !owned_by_nobody(directory)) return false;
    std::ofstream(directory / "config") << sway_config(output);
    return owned_by_nobody(directory / "config");
}

// The first entry of directory whose name starts with prefix and ends with
// suffix; empty when there is none.
std::string entry_named(const std::filesystem::path& directory, std::string_view prefix,
                        std::string_view suffix) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix) && entry.is_socket(error))
            return name;
    }
    return {};
}

} // namespace

sway_display::sway_display(const sway_output& output) : output_(output) {
    if (!set_up_runtime_directory(runtime_directory(), output_)) {
        error_ = "cannot make a runtime directory for sway";
        return;
    }
    start_compositor();
    if (!wait_for_sockets()) error_ = "sway did not start";
}

sway_display::~sway_display() {
    compositor_.stop();
}

void sway_display::start_compositor() {
    spawn_options options;
    options.quiet = true;
    options.environment = {{"XDG_RUNTIME_DIR", runtime_directory().string()},
                           {"HOME", runtime_directory().string()},
                           {"WLR_BACKENDS", "headless"},
                           {"WLR_LIBINPUT_NO_DEVICES", "1"},
                           {"WLR_RENDERER", "pixman"},
                           {"DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"SWAYSOCK", std::nullopt}};
    std::vector<std::string> argv = {"sway", "--config", (runtime_directory() / "config").string()};
    if (as_root())
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    compositor_ = child_process(argv, options);
}

// The Wayland socket comes first; the IPC socket once the configuration is
// read, and the output is set up before sway answers on it.
bool sway_display::wait_for_sockets() {
    auto deadline = std::chrono::steady_clock::now() + start_timeout;
    while (std::chrono::steady_clock::now() < deadline && compositor_.running()) {
        wayland_display_ = entry_named(runtime_directory(), "wayland-", "");
        std::string ipc = entry_named(runtime_directory(), "sway-ipc.", ".sock");
        if (!ipc.empty()) ipc_socket_ = (runtime_directory() / ipc).string();
        if (!wayland_display_.empty() && !ipc.empty() &&
            run({"swaymsg", "-q", "-t", "get_outputs"}) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

environment_changes sway_display::environment() const {
    return {{"XDG_RUNTIME_DIR", runtime_directory().string()},
            {"WAYLAND_DISPLAY", wayland_display_},
            {"SWAYSOCK", ipc_socket_},
            {"DISPLAY", std::nullopt},
            {"XAUTHORITY", std::nullopt}};
}

std::optional<int> sway_display::run(const std::vector<std::string>& argv) const {
    spawn_options options;
    options.environment = environment();
    options.quiet = true;
    return run_command(argv, options);
}

bool sway_display::command(std::string_view sway_command) const {
    return run({"swaymsg", "-q", std::string(sway_command)}) == 0;
}

std::optional<std::string> sway_display::tree() const {
    spawn_options options;
    options.environment = environment();
    return command_output({"swaymsg", "-r", "-t", "get_tree"}, options);
}

std::optional<picture> sway_display::grab(const area& r) const {
    spawn_options options;
    options.environment = environment();
    std::string geometry = std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                           std::to_string(r.width) + "x" + std::to_string(r.height);
    // At the output's own scale: grim's default is the next whole one.
    std::ostringstream scale;
    scale << output_.scale;
    std::optional<std::string> ppm =
        command_output({"grim", "-t", "ppm", "-s", scale.str(), "-g", geometry, "-"}, options);
    if (!ppm) return std::nullopt;
    return picture_from_ppm(*ppm);
}
