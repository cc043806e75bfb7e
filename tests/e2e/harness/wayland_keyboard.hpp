// A keyboard of a layout of the test's choosing on a Wayland compositor: a
// virtual keyboard with the key map XKB builds for that layout, its keys
// pressed as a person at it would press them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class wayland_keyboard {
  public:
    // socket: the compositor's, by its full path; layout as XKB names it,
    // "de" say.
    wayland_keyboard(const std::filesystem::path& socket, const std::string& layout);
    wayland_keyboard(const wayland_keyboard&) = delete;
    wayland_keyboard& operator=(const wayland_keyboard&) = delete;
    ~wayland_keyboard();

    bool ready() const { return connection_ != nullptr; }

    // Presses keys one after the other, each named by a keysym of the
    // layout, '+' joining the ones held down first: "adiaeresis",
    // "dead_acute", "ISO_Level3_Shift+q". A keysym on a higher level of its
    // key is reached with Shift or the level-3 key, as on the keyboard.
    bool press(const std::vector<std::string>& keys);

  private:
    struct connection;
    std::unique_ptr<connection> connection_;
};
