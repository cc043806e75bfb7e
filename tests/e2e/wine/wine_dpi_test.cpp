// The Windows game on a desktop scaled as Windows users scale theirs: the
// window's client area at the nearest whole multiple of 500 x 400, every
// game pixel a square of device pixels in one colour; full screen at the
// largest whole scale the screen holds.
#include "e2e/wine/wine_session.hpp"

#include "e2e/harness/full_screen_view.hpp"
#include "riddle/screens.hpp"

#include <gtest/gtest.h>
// After gtest: its names clash with Xlib's macros.
#include <X11/Xlib.h>

#include <string>

namespace {

// Room for the window at 200 %, and full screen at 3 x.
game_options on_a_large_screen(int scale) {
    game_options options = wine_session::with_window_manager();
    options.display.width = 1920;
    options.display.height = 1200;
    options.scale = scale;
    return options;
}

// Waits until the client area is scale times the picture's size and shows
// expected crisp at that scale: empty then, else what was wrong last.
std::string wait_for_scaled_window(wine_session& session, int scale,
                                   const expected_screen& expected) {
    Display* display = session.display().connection();
    std::pair<int, int> size;
    std::string difference = wait_for_full_screen(
        [&]() -> std::optional<picture> {
            size = window_size(display, session.window());
            if (size != std::pair{screen_width * scale, screen_height * scale}) return {};
            return grab_window(display, session.window(), size.first, size.second);
        },
        expected);
    if (difference.empty()) return difference;
    return "client area " + std::to_string(size.first) + " x " + std::to_string(size.second) +
           ": " + difference;
}

struct dpi_case {
    unsigned dpi;
    int scale;
};

void PrintTo(const dpi_case& c, std::ostream* out) {
    *out << c.dpi << " dpi";
}

class wine_dpi : public ::testing::TestWithParam<dpi_case> {};

TEST_P(wine_dpi, the_window_shows_the_game_crisp_at_the_nearest_whole_scale) {
    wine_session session(on_a_large_screen(GetParam().scale), GetParam().dpi);
    ASSERT_TRUE(session.ready());
    const int scale = GetParam().scale;
    std::string difference = wait_for_scaled_window(session, scale, greeting().screen());
    ASSERT_EQ(difference, "");
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_EQ(wait_for_scaled_window(session, scale, level_clue(1).editing("").screen()), "");
}

// 125 % stays at 1: a 2 x window would be 60 % larger than the desktop's
// own scale asks for.
INSTANTIATE_TEST_SUITE_P(scales, wine_dpi,
                         ::testing::Values(dpi_case{120, 1}, dpi_case{144, 2}, dpi_case{192, 2}),
                         [](const auto& info) { return std::to_string(info.param.dpi) + "_dpi"; });

TEST(wine_dpi_full_screen, fills_the_screen_at_the_largest_whole_scale_and_comes_back_scaled) {
    wine_session session(on_a_large_screen(2), 192);
    ASSERT_TRUE(session.ready());
    ASSERT_EQ(wait_for_scaled_window(session, 2, greeting().screen()), "");
    Display* display = session.display().connection();
    int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    ASSERT_TRUE(session.press({"alt+Return"}));
    // 1500 x 1200 fits a 1920 x 1200 screen: 3 x, centred, black around.
    std::string difference = wait_for_full_screen(
        [&] { return grab_window(display, DefaultRootWindow(display), width, height); },
        greeting().screen());
    EXPECT_EQ(difference, "");
    ASSERT_TRUE(session.press({"alt+Return"}));
    EXPECT_EQ(wait_for_scaled_window(session, 2, greeting().screen()), "");
}

} // namespace
