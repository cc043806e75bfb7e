// A Wayland desktop of a test's own that leaves the window frames to its
// clients: GNOME's mutter or weston, each nested as a window in an Xvfb of
// its own, which its keyboard and pointer come through; or weston on its
// headless back-end, which has neither. Under root the compositor (and
// mutter's session bus) runs as nobody, and root's clients connect to it
// all the same.
#pragma once

#include "e2e/harness/picture.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/temporary_folder.hpp"
#include "e2e/harness/x_display.hpp"

#include <optional>
#include <string>

enum class desktop_kind { mutter, weston, weston_headless };

inline constexpr int desktop_output_width = 1024;
inline constexpr int desktop_output_height = 768;

// The output of a nested desktop: its size in device pixels, its whole
// scale, and for mutter whether X clients are served through Xwayland.
struct desktop_options {
    int width = desktop_output_width;
    int height = desktop_output_height;
    int scale = 1;
    bool xwayland = false;
};

class nested_desktop {
  public:
    explicit nested_desktop(desktop_kind kind, const desktop_options& options = {});
    nested_desktop(const nested_desktop&) = delete;
    nested_desktop& operator=(const nested_desktop&) = delete;
    ~nested_desktop();

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // A Wayland client's environment: this compositor, and its Xwayland's
    // display where it has one, else none.
    environment_changes environment() const;
    const desktop_options& options() const { return options_; }
    // A connection to mutter's Xwayland, as its X clients have; empty
    // without one.
    display_connection connect_xwayland() const;
    // The X server that the compositor is a window of: keys typed there
    // go to the compositor's focused window.
    const x_display& x() const { return x_; }

    // The whole output, as the compositor's window on the X server shows it.
    std::optional<picture> grab() const;
    // Moves the pointer to a place of the output.
    bool point_at(int x, int y) const;
    bool click() const;

  private:
    void start_compositor(desktop_kind kind);
    bool find_xwayland();
    bool start_session_bus();
    std::filesystem::path bus_socket() const;
    bool wait_until_up(desktop_kind kind);

    x_display x_;
    temporary_folder runtime_{"raetsel-desktop"};
    child_process session_bus_; // mutter's
    child_process compositor_;
    x_window output_window_ = 0;
    desktop_options options_;
    std::string xwayland_display_, xwayland_authority_;
    std::string error_;
};
