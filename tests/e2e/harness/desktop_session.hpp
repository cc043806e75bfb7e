// One run of the game as a Wayland client of a nested desktop that leaves
// the frame to it (mutter, weston): typed at and clicked through the X
// server the desktop is nested in, its window found by its frame in a
// picture of the whole output.
#pragma once

#include "e2e/harness/game_run.hpp"
#include "e2e/harness/nested_desktop.hpp"
#include "e2e/harness/typing.hpp"
#include "e2e/harness/window_frame.hpp"

#include <functional>

// The boxes on the title bar, in their order from the left.
enum class title_box { minimise, maximise, close };

class desktop_session : public game_run {
  public:
    // The window is expected at the output's whole scale.
    explicit desktop_session(desktop_kind kind, const desktop_options& options = {});
    ~desktop_session() override { stop_game(); }

    bool ready() const override { return ready_; }
    // The game's pixels, each checked to be a whole block at the scale.
    std::optional<picture> grab() override;
    bool type(std::string_view text) override { return type_text(desktop_.x(), text); }
    bool press(const std::vector<std::string>& keys) override {
        return press_keys(desktop_.x(), keys);
    }
    bool window_gone() override;

    // The window as the output shows it now.
    std::optional<window_frame> frame();
    // Polls until the window is there and check holds or timeout passes;
    // the frame as last seen.
    std::optional<window_frame>
    wait_for_frame(const std::function<bool(const window_frame&)>& check,
                   std::chrono::milliseconds timeout = screen_wait);
    // The whole output, the pointer left out: the compositor draws it into
    // the output, and it rests in the bottom-right corner between clicks.
    std::optional<picture> grab_output();
    // Points at a box, waits until it shows the pointer over it as a player
    // would see it, and clicks; then takes the pointer off the title bar.
    bool click(title_box box);
    // Clicks the middle of the output, where the picture is in full screen.
    bool click_picture();

    nested_desktop& desktop() { return desktop_; }

  private:
    nested_desktop desktop_;
    int scale_ = 1;
    bool ready_ = false;
};

// The title in the middle of the bar and the three boxes at its right end.
bool has_title_and_three_boxes(const window_frame& frame);
