// A Wayland compositor of a test's own: sway on its headless back-end with
// one output, 1280 x 1024 at scale 1 unless told otherwise, in a runtime
// directory of its own, all torn down
// with the object. Under root it runs as nobody, and root's clients connect
// to it all the same.
#pragma once

#include "e2e/harness/picture.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/temporary_folder.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int sway_output_width = 1280;
inline constexpr int sway_output_height = 1024;

// The output: its mode in device pixels, and the scale its logical units
// are at.
struct sway_output {
    int width = sway_output_width;
    int height = sway_output_height;
    double scale = 1;
};

class sway_display {
  public:
    explicit sway_display(const sway_output& output = {});
    sway_display(const sway_display&) = delete;
    sway_display& operator=(const sway_display&) = delete;
    ~sway_display();

    // Whether sway is up with its output.
    bool ready() const { return error_.empty(); }
    // Why not, when not ready.
    const std::string& error() const { return error_; }
    // A Wayland client's environment: this compositor, no X display.
    environment_changes environment() const;
    // The Wayland socket, by its full path.
    std::filesystem::path socket() const { return runtime_directory() / wayland_display_; }

    // Runs a client to its end: its status, nothing when it had to be killed.
    std::optional<int> run(const std::vector<std::string>& argv) const;
    // Runs one of sway's commands ("[app_id=x] floating enable"); whether
    // sway carried it out.
    bool command(std::string_view sway_command) const;
    const sway_output& output() const { return output_; }
    // The layout tree as swaymsg -t get_tree prints it.
    std::optional<std::string> tree() const;
    // What the output shows in a rectangle of logical units, in device
    // pixels, through grim.
    std::optional<picture> grab(const area& rectangle) const;

  private:
    void start_compositor();
    sway_output output_;
    bool wait_for_sockets();
    const std::filesystem::path& runtime_directory() const { return runtime_.path(); }

    // Removed once the compositor has stopped.
    temporary_folder runtime_{"raetsel-sway"};
    child_process compositor_;
    std::string wayland_display_;
    std::string ipc_socket_;
    std::string error_;
};
