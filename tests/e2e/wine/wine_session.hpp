// The Windows game under Wine, on an X display of its own with openbox, read
// and typed at with the same harness as the Linux window.
#pragma once

#include "e2e/harness.hpp"

#include <filesystem>

// A Wine prefix of the test's own: a copy of the build's prefix with its
// files hard-linked, so each test has its own wineserver, bound to its own
// display, and leaves nothing behind.
class wine_prefix {
  public:
    // dpi: the desktop's DPI in the copy's registry, as a Windows user sets
    // the scale (96 for 100 %, 192 for 200 %).
    explicit wine_prefix(unsigned dpi = 96);
    wine_prefix(const wine_prefix&) = delete;
    wine_prefix& operator=(const wine_prefix&) = delete;
    ~wine_prefix();
    // Empty when it could not be made; the constructor has reported why.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

struct wine_prefix_holder {
    explicit wine_prefix_holder(unsigned dpi) : prefix(dpi) {}
    wine_prefix prefix;
};

// The game's .exe started through Wine; options as for the Linux window,
// openbox on unless turned off.
class wine_session : private wine_prefix_holder, public game_session {
  public:
    explicit wine_session(game_options options = with_window_manager(), unsigned dpi = 96);
    static game_options with_window_manager();

    // Keys by name as for the Linux window; a character no layout has
    // ("U25A0") is held bound long enough for Wine to read it.
    bool press(const std::vector<std::string>& keys) override;
};
