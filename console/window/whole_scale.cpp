/*
 * Turns desktop and output scale factors into whole pixel scales and logical sizes.
 */
#include "console/window/whole_scale.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Far beyond any screen; keeps the picture's size within an int.
constexpr double largest_scale = 64;
} // namespace

int whole_scale(double desktop_scale) {
    // The negated comparison makes NaN give 1 as well; 1.5 then rounds to 2.
    if (!(desktop_scale >= 1.5)) return 1;
    return static_cast<int>(std::floor(std::fmin(desktop_scale, largest_scale) + 0.5));
}

int fitting_scale(int room_width, int room_height, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return std::max(1, std::min(room_width / width, room_height / height));
}

logical_size logical_size_holding(int width, int height, double output_scale) {
    if (!(output_scale > 0)) return {width, height};
    // The small bias keeps an exact quotient from rounding up: 1000 at 1.25 gives 800, not 801.
    return {static_cast<int>(std::ceil(width / output_scale - 1e-9)),
            static_cast<int>(std::ceil(height / output_scale - 1e-9))};
}
