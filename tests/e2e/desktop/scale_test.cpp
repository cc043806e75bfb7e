// The game on nested desktops at scale 2: mutter, with and without Xwayland
// beside it, and weston. The window's picture in whole blocks of device
// pixels, its frame above it, and full screen at the largest whole scale.
#include "e2e/harness/desktop_session.hpp"
#include "e2e/harness/full_screen_view.hpp"
#include "e2e/harness/window_find.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

struct scaled_desktop {
    const char* name;
    desktop_kind kind;
    desktop_options options;
    int full_screen_scale;
};

void PrintTo(const scaled_desktop& c, std::ostream* out) {
    *out << c.name;
}

class at_scale_2 : public ::testing::TestWithParam<scaled_desktop> {};

// With Xwayland the game has an X display as well, and no QZGFX: it takes
// the Wayland one, where the compositor gives it its whole scale.
TEST_P(at_scale_2, the_framed_window_and_full_screen_show_whole_blocks_of_device_pixels) {
    const scaled_desktop& c = GetParam();
    desktop_session session(c.kind, c.options);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));

    ASSERT_TRUE(session.press({"alt+Return"}));
    std::optional<picture> whole;
    EXPECT_EQ(wait_for_full_screen(
                  [&] {
                      whole = session.grab_output();
                      return whole;
                  },
                  greeting().screen()),
              "");
    ASSERT_TRUE(whole);
    EXPECT_EQ(view_full_screen(*whole).scale, c.full_screen_scale);

    ASSERT_TRUE(session.press({"alt+Return"}));
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

const scaled_desktop scaled_desktops[] = {
    {"mutter", desktop_kind::mutter, {1920, 1200, 2, false}, 3},
    {"mutter_with_xwayland", desktop_kind::mutter, {1920, 1200, 2, true}, 3},
    {"weston", desktop_kind::weston, {1920, 1200, 2, false}, 3},
};

INSTANTIATE_TEST_SUITE_P(desktop, at_scale_2, ::testing::ValuesIn(scaled_desktops),
                         [](const auto& info) { return std::string(info.param.name); });

// QZGFX still names the back-end: through Xwayland the window opens on X,
// at 500 x 400 device pixels where no settings daemon gave Xwayland an
// Xft.dpi, as here: the thumbnail that taking Wayland first avoids.
TEST(desktop_xwayland, qzgfx_x11_still_opens_the_window_through_xwayland) {
    nested_desktop desktop(desktop_kind::mutter, {1920, 1200, 2, true});
    ASSERT_TRUE(desktop.ready()) << desktop.error();
    display_connection xwayland = desktop.connect_xwayland();
    ASSERT_TRUE(xwayland);
    spawn_options spawn;
    spawn.environment = game_environment(desktop.environment(), {{"QZGFX", "x11"}});
    child_process game({RAETSEL_BINARY}, spawn);
    std::optional<x_window> window = wait_for_window(xwayland.get(), game_title, window_wait);
    ASSERT_TRUE(window) << "no window on Xwayland";
    auto [width, height] = window_size(xwayland.get(), *window);
    EXPECT_EQ(width, screen_width);
    EXPECT_EQ(height, screen_height);
    game.stop(std::chrono::milliseconds(100));
}

} // namespace
