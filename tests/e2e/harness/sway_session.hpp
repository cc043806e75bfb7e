// One run of the game as a Wayland client of a sway of its own, typed at
// through wtype's virtual keyboards, its window read back through grim.
#pragma once

#include "e2e/harness/game_run.hpp"
#include "e2e/harness/sway_display.hpp"
#include "e2e/harness/sway_tree.hpp"

#include <functional>
#include <optional>

class sway_session : public game_run {
  public:
    // changes: to the game's environment after the defaults; scale: the
    // device pixels per game pixel the window is expected to show on output.
    explicit sway_session(const environment_changes& changes = {}, const sway_output& output = {},
                          int scale = 1);
    ~sway_session() override { stop_game(); }

    bool ready() const override { return ready_; }
    // The game's pixels, each checked to be a whole block at the scale.
    std::optional<picture> grab() override;
    bool type(std::string_view text) override;
    bool press(const std::vector<std::string>& keys) override;
    bool window_gone() override;

    // The game's window as sway has it now.
    std::optional<sway_view> view() const;
    // Polls until the window is there and check holds or timeout passes;
    // the window as last seen.
    std::optional<sway_view> wait_for_view(const std::function<bool(const sway_view&)>& check,
                                           std::chrono::milliseconds timeout = screen_wait);

    sway_display& display() { return display_; }

  private:
    sway_display display_;
    int scale_ = 1;
    // The window's client area in the output's logical units.
    int width_ = screen_width, height_ = screen_height;
    bool ready_ = false;
};

// The wtype command that types text, and the one that presses keys named
// as game_run::press takes them.
std::vector<std::string> wtype_typing(std::string_view text);
std::vector<std::string> wtype_pressing(const std::vector<std::string>& keys);
