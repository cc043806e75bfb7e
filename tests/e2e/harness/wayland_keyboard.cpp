/*
 * Drives a virtual keyboard on a Wayland compositor that is reached through its socket path.
 * Opening binds the seat and the virtual-keyboard manager, compiles an XKB keymap for the layout
 * and uploads it, then waits for the compositor to take the keyboard. Each chord is resolved
 * against that keymap into key codes, with Shift or the level-3 key added by level. A local
 * xkb_state turns each key event into the modifier state the compositor is sent. When opening
 * fails, the object keeps no connection and every press fails.
 */
#include "e2e/harness/wayland_keyboard.hpp"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

// Deleter that calls the given libxkbcommon unref function, so a unique_ptr can own a context,
// keymap or state.
template <auto release>
struct releaser {
    template <typename T>
    void operator()(T* object) const {
        release(object);
    }
};
using context_ptr = std::unique_ptr<xkb_context, releaser<xkb_context_unref>>;
using keymap_ptr = std::unique_ptr<xkb_keymap, releaser<xkb_keymap_unref>>;
using state_ptr = std::unique_ptr<xkb_state, releaser<xkb_state_unref>>;
// xkb_keymap_get_as_string returns malloc'd text, hence free.
struct text_releaser {
    void operator()(char* text) const { std::free(text); }
};

// A key and the level of it that gives a keysym.
struct key_level {
    xkb_keycode_t code;
    xkb_level_index_t level;
};

// Scans levels 0 to 3 in the outer loop, so the lowest level wins: a keysym on level 0 of any key
// beats one on level 1 of an earlier key. Only layout 0 is searched, and a level counts only when
// it yields exactly one keysym.
std::optional<key_level> key_for(xkb_keymap* keymap, xkb_keysym_t keysym) {
    xkb_keycode_t first = xkb_keymap_min_keycode(keymap), last = xkb_keymap_max_keycode(keymap);
    for (xkb_level_index_t level = 0; level < 4; ++level)
        for (xkb_keycode_t code = first; code <= last; ++code) {
            const xkb_keysym_t* syms = nullptr;
            if (level < xkb_keymap_num_levels_for_key(keymap, code, 0) &&
                xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &syms) == 1 &&
                syms[0] == keysym)
                return key_level{code, level};
        }
    return std::nullopt;
}

// Timestamp for key events. The cast keeps the low 32 bits, so it wraps about every 49.7 days of
// steady clock.
std::uint32_t now_ms() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// The compositor takes a new keyboard a while after it is made; a key
// sent before is lost.
constexpr auto keyboard_settle = std::chrono::milliseconds(400);

} // namespace

struct wayland_keyboard::connection {
    wl_display* display = nullptr;
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
    context_ptr context{xkb_context_new(XKB_CONTEXT_NO_FLAGS)};
    keymap_ptr keymap;
    state_ptr state;

    // Each proxy is destroyed before the display it belongs to is disconnected.
    ~connection() {
        if (keyboard) zwp_virtual_keyboard_v1_destroy(keyboard);
        if (manager) zwp_virtual_keyboard_manager_v1_destroy(manager);
        if (seat) wl_seat_destroy(seat);
        if (display) wl_display_disconnect(display);
    }

    static void on_global(void* data, wl_registry* registry, std::uint32_t name,
                          const char* interface, std::uint32_t version);
    static void on_global_remove(void*, wl_registry*, std::uint32_t) {}
    bool open(const std::filesystem::path& socket, const std::string& layout);
    bool send_keymap();
    void send_key(xkb_keycode_t code, bool down);
    bool press(std::string_view chord);
};

void wayland_keyboard::connection::on_global(void* data, wl_registry* registry, std::uint32_t name,
                                             const char* interface, std::uint32_t) {
    auto* c = static_cast<connection*>(data);
    // Only the first seat announced is kept; both globals are bound at version 1.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !c->seat)
        c->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        c->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

bool wayland_keyboard::connection::open(const std::filesystem::path& socket,
                                        const std::string& layout) {
    display = wl_display_connect(socket.c_str());
    if (!display || !context) return false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener = {on_global, on_global_remove};
    wl_registry_add_listener(registry, &listener, this);
    // The roundtrip makes the compositor announce its globals, so on_global has seen them all
    // before the registry is dropped.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    // Rules evdev and model pc105 with the given layout, and no variant or options.
    xkb_rule_names names{"evdev", "pc105", layout.c_str(), "", ""};
    keymap.reset(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!seat || !manager || !keymap) return false;
    state.reset(xkb_state_new(keymap.get()));
    // The keyboard must exist before send_keymap, which sends the map on it.
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    if (!state || !send_keymap() || wl_display_roundtrip(display) < 0) return false;
    std::this_thread::sleep_for(keyboard_settle);
    return true;
}

bool wayland_keyboard::connection::send_keymap() {
    std::unique_ptr<char, text_releaser> text(
        xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
    if (!text) return false;
    // The length sent includes the terminating NUL that is written to the memfd.
    std::size_t size = std::strlen(text.get()) + 1;
    int fd = memfd_create("keymap", MFD_CLOEXEC);
    bool written = fd >= 0 && write(fd, text.get(), size) == static_cast<ssize_t>(size);
    if (written)
        zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<std::uint32_t>(size));
    if (fd >= 0) close(fd);
    return written;
}

// The compositor tracks no modifiers of a virtual keyboard: they are sent
// after each key that changes them.
void wayland_keyboard::connection::send_key(xkb_keycode_t code, bool down) {
    // XKB key codes are evdev codes plus 8, and the protocol takes evdev codes.
    zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code - 8,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                     : WL_KEYBOARD_KEY_STATE_RELEASED);
    // Tracking the key in the local state makes the modifiers serialized below include, say, a
    // held Shift.
    xkb_state_update_key(state.get(), code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(
        keyboard, xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE));
}

// Every '+'-separated name but the last is held. The last name is resolved into a key and level:
// level bit 1 adds Shift_L and bit 2 adds ISO_Level3_Shift, so level 3 holds both. Held keys go
// down in order, the last key is tapped, then the held keys are released in reverse.
bool wayland_keyboard::connection::press(std::string_view chord) {
    std::vector<xkb_keycode_t> held;
    std::optional<key_level> last;
    auto hold = [&](const char* name) {
        std::optional<key_level> key = key_for(keymap.get(), xkb_keysym_from_name(name, {}));
        if (key) held.push_back(key->code);
        return key.has_value();
    };
    for (;;) {
        auto plus = chord.find('+');
        std::string name(chord.substr(0, plus));
        if (plus == std::string_view::npos) {
            last = key_for(keymap.get(), xkb_keysym_from_name(name.c_str(), {}));
            break;
        }
        if (!hold(name.c_str())) return false;
        chord.remove_prefix(plus + 1);
    }
    if (!last || (last->level & 1 && !hold("Shift_L")) ||
        (last->level & 2 && !hold("ISO_Level3_Shift")))
        return false;
    for (xkb_keycode_t code : held) send_key(code, true);
    send_key(last->code, true);
    send_key(last->code, false);
    for (auto code = held.rbegin(); code != held.rend(); ++code) send_key(*code, false);
    // The roundtrip returns once the compositor has handled the events; a negative result means
    // the connection failed.
    return wl_display_roundtrip(display) >= 0;
}

wayland_keyboard::wayland_keyboard(const std::filesystem::path& socket, const std::string& layout)
    : connection_(std::make_unique<connection>()) {
    // A failed open drops the connection, so ready() is false and press fails.
    if (!connection_->open(socket, layout)) connection_.reset();
}

wayland_keyboard::~wayland_keyboard() = default;

bool wayland_keyboard::press(const std::vector<std::string>& keys) {
    if (!connection_) return false;
    // Stops at the first chord that cannot be resolved or sent; the chords before it have already
    // been pressed.
    for (const std::string& chord : keys)
        if (!connection_->press(chord)) return false;
    return true;
}
