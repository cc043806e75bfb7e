// The windowing back-ends: SDL's video drivers, each with its own rules,
// all presented by the one SDL presentation.
#include "console/window/backend.hpp"
#include "platform/platform.hpp"
#include "platform/posix/local_console.hpp"
#include "platform/sdl/presentation.hpp"
#include "platform/sdl/wayland_desktop.hpp"

#include <array>
#include <cstdlib>

namespace {

constexpr std::int32_t flag_full_screen = 1;

struct driver_rules {
    sdl_driver driver;
    bool windowed; // false: it draws on the whole display or not at all
    bool (*may_open)();
};

bool always() {
    return true;
}

// A Wayland display is found through XDG_RUNTIME_DIR unless named by its full
// path; without either the client library can only print a complaint.
bool wayland_display_findable() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return (runtime && *runtime) || (display && *display == '/');
}

// SDL itself cannot start on a compositor without a seat.
bool wayland_usable() {
    return wayland_display_findable() && wayland_offers_seat();
}

constexpr std::array<driver_rules, 3> drivers = {{
    {{"x11", true, false}, true, always},
    {{"wayland", false, true}, true, wayland_usable},
    // Takes over the machine's monitor: only where the player sits at it.
    {{"kmsdrm", false, false}, false, on_local_console_with_keyboard},
}};

template <std::size_t n>
std::int32_t open_driver(const char* title, std::int32_t width, std::int32_t height,
                         std::int32_t depth, std::int32_t refresh, std::int32_t flags) {
    const driver_rules& rules = drivers[n];
    // Only 32-bit pictures are presented.
    if (depth != 24 && depth != 32) return 1;
    if (!rules.windowed && !(flags & flag_full_screen)) return 1;
    if (!rules.may_open()) return 1;
    return presentation_open(rules.driver, title, width, height, refresh, flags);
}

template <std::size_t n>
constexpr backend sdl_backend() {
    return {
        .name = drivers[n].driver.name,
        .open = open_driver<n>,
        .close = presentation_close,
        .lock = presentation_lock,
        .unlock = presentation_unlock,
    };
}

constexpr backend x11 = sdl_backend<0>();
constexpr backend wayland = sdl_backend<1>();
constexpr backend kmsdrm = sdl_backend<2>();
constexpr std::array<const backend*, 3> list = {&x11, &wayland, &kmsdrm};
constexpr std::array<const backend*, 3> wayland_first = {&wayland, &x11, &kmsdrm};

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// A Wayland session that runs X programs through Xwayland: there the
// compositor scales its own clients in whole device pixels, where an X
// window learns its scale only from resources a settings daemon may or may
// not have put on Xwayland, and is stretched (blurred) by a compositor that
// scales X windows. Without a frame the window could not be moved or
// closed, so X keeps it then.
bool wayland_session_with_xwayland() {
    return set("DISPLAY") && set("WAYLAND_DISPLAY") && wayland_display_findable() &&
           wayland_frames_windows();
}

} // namespace

std::span<const backend* const> windowing_backends() {
    if (wayland_session_with_xwayland()) return wayland_first;
    return list;
}
