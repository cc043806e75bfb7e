// The game's window on a sway output at a high density: the picture in whole
// device pixels per game pixel, windowed and full screen, grabbed as the
// output shows it.
#include "e2e/harness/full_screen_view.hpp"
#include "e2e/harness/screen_compare.hpp"
#include "e2e/harness/sway_session.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

// An output, the scale the window is expected at there, and the scale
// full screen has on it.
struct density_case {
    const char* name;
    sway_output output;
    int scale, full_screen_scale;
};

void PrintTo(const density_case& c, std::ostream* out) {
    *out << c.name;
}

class at_a_density : public ::testing::TestWithParam<density_case> {};

// Windowed: every game pixel one whole block of scale x scale device pixels,
// two colours. Full screen: the largest whole scale that fits the output in
// device pixels, centred, black around.
TEST_P(at_a_density, the_window_and_full_screen_show_whole_blocks_of_device_pixels) {
    const density_case& c = GetParam();
    sway_session session({}, c.output, c.scale);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));

    ASSERT_TRUE(session.press({"alt+Return"}));
    int logical_width = static_cast<int>(c.output.width / c.output.scale);
    int logical_height = static_cast<int>(c.output.height / c.output.scale);
    std::optional<sway_view> view =
        session.wait_for_view([](const sway_view& v) { return v.full_screen; });
    ASSERT_TRUE(view && view->full_screen);
    std::optional<picture> whole;
    EXPECT_EQ(wait_for_full_screen(
                  [&] {
                      whole = session.display().grab({0, 0, logical_width, logical_height});
                      return whole;
                  },
                  greeting().screen()),
              "");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, c.output.width);
    EXPECT_EQ(view_full_screen(*whole).scale, c.full_screen_scale);

    ASSERT_TRUE(session.press({"alt+Return"}));
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

const density_case density_cases[] = {
    {"scale_2", {1280, 1024, 2}, 2, 2},
    // 960 x 600 logical: full screen is 3 times in device pixels.
    {"scale_2_on_1920_by_1200", {1920, 1200, 2}, 2, 3},
    // 150 %: 2 device pixels per game pixel in a window of 667 x 534
    // logical units, which holds 1000 x 800 of them.
    {"scale_1_5", {1920, 1200, 1.5}, 2, 3},
};

INSTANTIATE_TEST_SUITE_P(wayland_window, at_a_density, ::testing::ValuesIn(density_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
