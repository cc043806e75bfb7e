// The whole scale a desktop's own scale gives the picture.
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

} // namespace
