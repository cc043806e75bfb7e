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
    // changes: to the game's environment after the defaults.
    explicit sway_session(const environment_changes& changes = {});
    ~sway_session() override { stop_game(); }

    bool ready() const override { return ready_; }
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
    bool ready_ = false;
};

// The wtype command that types text, and the one that presses keys named
// as game_run::press takes them.
std::vector<std::string> wtype_typing(std::string_view text);
std::vector<std::string> wtype_pressing(const std::vector<std::string>& keys);
