// The whole scale from a desktop's own, and where X desktops keep it.
#include "platform/sdl/whole_scale.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Halves round up, 1.5 to 2 and 2.5 to 3, while 1.49 stays 1; anything below 1, zero and negative
// included, gives 1.
TEST(whole_scale, is_the_nearest_whole_scale_with_halves_up_and_never_below_one) {
    struct case_ {
        double desktop;
        int whole;
    };
    for (auto [desktop, whole] : {case_{1.0, 1}, case_{1.25, 1}, case_{1.49, 1}, case_{1.5, 2},
                                  case_{1.75, 2}, case_{2.0, 2}, case_{2.5, 3}, case_{3.0, 3},
                                  case_{0.75, 1}, case_{0.0, 1}, case_{-2.0, 1}})
        EXPECT_EQ(whole_scale(desktop), whole) << desktop;
}

// The value is found only under the exact key Xft.dpi, among other lines and with spaces around
// key and colon; another key, Xft.dpix, a word, 0 or empty text give no value, and 120.5 keeps its
// fraction.
TEST(xft_dpi, is_read_from_the_resource_database_text) {
    struct case_ {
        const char* resources;
        std::optional<double> dpi;
    };
    for (auto [resources, dpi] : {
             case_{"Xft.dpi:\t192\n", 192.0},
             case_{"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0},
             case_{"  Xft.dpi :  120.5  ", 120.5},
             case_{"Xcursor.size:\t48\n", std::nullopt},
             case_{"Xft.dpix:\t192\n", std::nullopt},
             case_{"Xft.dpi:\tlarge\n", std::nullopt},
             case_{"Xft.dpi:\t0\n", std::nullopt},
             case_{"", std::nullopt},
         })
        EXPECT_EQ(xft_dpi(resources), dpi) << resources;
}

// The largest whole k with 500k within the width and 400k within the height: 1920 by 1200 gives
// min(3, 3) = 3, 2560 by 1600 gives min(5, 4) = 4, 1499 by 1200 gives min(2, 3) = 2, and 320 by
// 200 fits none yet gets 1.
TEST(fitting_scale, is_the_largest_whole_scale_that_fits_and_at_least_one) {
    EXPECT_EQ(fitting_scale(1920, 1200, 500, 400), 3);
    EXPECT_EQ(fitting_scale(1024, 768, 500, 400), 1);
    EXPECT_EQ(fitting_scale(2560, 1600, 500, 400), 4);
    EXPECT_EQ(fitting_scale(1499, 1200, 500, 400), 2);
    EXPECT_EQ(fitting_scale(320, 200, 500, 400), 1);
}

// Sizes round up so no device pixel is left out: 1000 / 1.5 = 666.7 gives 667 and 800 / 1.5 =
// 533.3 gives 534, while 500 / 1.25 = 400 is exact and stays.
TEST(logical_size_holding, holds_every_device_pixel_at_a_fractional_scale) {
    logical_size at_150 = logical_size_holding(1000, 800, 1.5);
    EXPECT_EQ(at_150.width, 667);
    EXPECT_EQ(at_150.height, 534);
    logical_size at_125 = logical_size_holding(500, 400, 1.25);
    EXPECT_EQ(at_125.width, 400);
    EXPECT_EQ(at_125.height, 320);
    logical_size at_2 = logical_size_holding(1000, 800, 2.0);
    EXPECT_EQ(at_2.width, 500);
    EXPECT_EQ(at_2.height, 400);
}

} // namespace
