#include "console/window/whole_scale.hpp"

#include <cmath>

namespace {
// Far beyond any screen; keeps the picture's size within an int.
constexpr double largest_scale = 64;
} // namespace

int whole_scale(double desktop_scale) {
    if (!(desktop_scale >= 1.5)) return 1;
    return static_cast<int>(std::floor(std::fmin(desktop_scale, largest_scale) + 0.5));
}
