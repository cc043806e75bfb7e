// The whole scale a desktop's own scale gives the picture, the largest one
// that fits, and the logical size that holds it.
#include "console/window/whole_scale.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct scale_case {
    double desktop;
    int whole;
};

// The steps desktops offer, their edges, and what a desktop may fail to tell.
constexpr scale_case scale_cases[] = {
    {1.0, 1},
    {1.25, 1},
    {1.49, 1},
    {1.5, 2},
    {1.75, 2},
    {2.0, 2},
    {2.25, 2},
    {2.5, 3},
    {3.0, 3},
    {144 / 96.0, 2},
    {120 / 96.0, 1},
    {0.5, 1},
    {0.0, 1},
    {-2.0, 1},
    {std::numeric_limits<double>::quiet_NaN(), 1},
    {std::numeric_limits<double>::infinity(), 64},
};

TEST(whole_scale, is_the_nearest_whole_number_halves_up_at_least_1) {
    for (const scale_case& c : scale_cases)
        EXPECT_EQ(whole_scale(c.desktop), c.whole) << "desktop scale " << c.desktop;
}

TEST(fitting_scale, is_the_largest_whole_scale_that_fits_and_at_least_one) {
    EXPECT_EQ(fitting_scale(1920, 1200, 500, 400), 3);
    EXPECT_EQ(fitting_scale(1024, 768, 500, 400), 1);
    EXPECT_EQ(fitting_scale(2560, 1600, 500, 400), 4);
    EXPECT_EQ(fitting_scale(1499, 1200, 500, 400), 2);
    EXPECT_EQ(fitting_scale(320, 200, 500, 400), 1);
}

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
