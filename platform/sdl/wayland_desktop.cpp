/*
 * Asks a Wayland compositor, on a short connection of its own apart from SDL's, which globals it
 * announces. It also lets SDL's own connection catch up on answers. wayland() loads the needed
 * libwayland-client symbols once per process. compositor_globals connects, announced_globals
 * creates a registry, listens to it over one round trip and destroys it, and then the connection
 * is closed. Each of wayland_offers_seat and wayland_frames_windows opens a fresh connection.
 * wayland_wait_for_answers uses SDL's display instead.
 */
#include "platform/sdl/wayland_desktop.hpp"

#include <SDL_syswm.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// libwayland-client is loaded at run time, as SDL's Wayland driver loads
// it: the program keeps no link-time Wayland dependency.
struct wayland_functions {
    wl_display* (*display_connect)(const char*) = nullptr;
    void (*display_disconnect)(wl_display*) = nullptr;
    int (*display_roundtrip)(wl_display*) = nullptr;
    // Variadic like the library's own function; the registry is created through it with the
    // display's get-registry request.
    wl_proxy* (*proxy_marshal_constructor)(wl_proxy*, std::uint32_t, const wl_interface*,
                                           ...) = nullptr;
    int (*proxy_add_listener)(wl_proxy*, void (**)(void), void*) = nullptr;
    void (*proxy_destroy)(wl_proxy*) = nullptr;
    // This is a data symbol, not a function: take stores its address.
    const wl_interface* registry_interface = nullptr;
    bool loaded = false;
};

template <typename F>
void take(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
}

const wayland_functions& wayland() {
    // The lambda runs once, on the first call; the library handle is never unloaded, so the
    // pointers stay valid.
    static const wayland_functions functions = [] {
        wayland_functions f;
        void* library = SDL_LoadObject("libwayland-client.so.0");
        if (!library) return f;
        take(library, "wl_display_connect", f.display_connect);
        take(library, "wl_display_disconnect", f.display_disconnect);
        take(library, "wl_display_roundtrip", f.display_roundtrip);
        take(library, "wl_proxy_marshal_constructor", f.proxy_marshal_constructor);
        take(library, "wl_proxy_add_listener", f.proxy_add_listener);
        take(library, "wl_proxy_destroy", f.proxy_destroy);
        take(library, "wl_registry_interface", f.registry_interface);
        // Set only when every symbol was found; callers check it before calling through any of
        // them.
        f.loaded = f.display_connect && f.display_disconnect && f.display_roundtrip &&
                   f.proxy_marshal_constructor && f.proxy_add_listener && f.proxy_destroy &&
                   f.registry_interface;
        return f;
    }();
    return functions;
}

struct globals_seen {
    bool seat = false;
    bool server_frames = false;
};

// Called once for each announced global; only the interface name is matched, and the name and
// version arguments are ignored.
void global_announced(void* seen, wl_registry*, std::uint32_t, const char* interface,
                      std::uint32_t) {
    auto& globals = *static_cast<globals_seen*>(seen);
    std::string_view name(interface);
    if (name == "wl_seat") globals.seat = true;
    if (name == "zxdg_decoration_manager_v1") globals.server_frames = true;
}

// Removals change nothing, since only the announcements of the first round trip are read.
void global_removed(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registry_listener = {global_announced, global_removed};

// The compositor announces every global it has in answer to the registry's
// creation; one round trip later all of them have arrived.
std::optional<globals_seen> announced_globals(const wayland_functions& w, wl_display* display) {
    // The null stands for the new object's id, which libwayland fills in.
    wl_proxy* registry =
        w.proxy_marshal_constructor(reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_GET_REGISTRY,
                                    w.registry_interface, nullptr);
    if (!registry) return std::nullopt;
    globals_seen seen;
    // The listener is cast to the generic function table that wl_proxy_add_listener takes. seen
    // lives on this stack frame, which is why the registry is destroyed before returning.
    w.proxy_add_listener(
        registry,
        reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&registry_listener)),
        &seen);
    // A negative result means the connection failed; the globals seen so far are then discarded.
    bool answered = w.display_roundtrip(display) >= 0;
    w.proxy_destroy(registry);
    if (!answered) return std::nullopt;
    return seen;
}

std::optional<globals_seen> compositor_globals() {
    const wayland_functions& w = wayland();
    if (!w.loaded) return std::nullopt;
    // A null name makes libwayland use WAYLAND_DISPLAY, or its default socket.
    wl_display* display = w.display_connect(nullptr);
    if (!display) return std::nullopt;
    std::optional<globals_seen> seen = announced_globals(w, display);
    w.display_disconnect(display);
    return seen;
}

// SDL draws a frame of its own through libdecor where the compositor
// leaves it to the client.
bool client_frames_available() {
    // Only checks that the library loads, and unloads it at once.
    void* library = SDL_LoadObject("libdecor-0.so.0");
    if (!library) return false;
    SDL_UnloadObject(library);
    return true;
}

} // namespace

bool wayland_offers_seat() {
    std::optional<globals_seen> seen = compositor_globals();
    return seen && seen->seat;
}

bool wayland_frames_windows() {
    std::optional<globals_seen> seen = compositor_globals();
    // A frame counts only where a seat is also offered; either the compositor's frames or libdecor
    // then suffice.
    return seen && seen->seat && (seen->server_frames || client_frames_available());
}

void wayland_wait_for_answers(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // On another driver, or without window information, nothing is waited for.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    // SDL reads its events from the default queue, which a round trip
    // dispatches.
    if (wayland().loaded) wayland().display_roundtrip(info.info.wl.display);
}
