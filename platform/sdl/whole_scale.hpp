// The whole number of device pixels per game pixel that a desktop's own
// scale asks for: a pixel font is only crisp at whole scales.
#pragma once

#include <optional>
#include <string_view>

// The desktop's scale that X and its desktops count as 1.
inline constexpr double base_dpi = 96.0;

// The nearest whole scale, halves up (150 % gives 2, 125 % stays 1); never
// below 1.
int whole_scale(double desktop_scale);

// Xft.dpi from the text of an X resource database ("Xft.dpi:\t192\n"), as
// desktops put it on the root window; nothing when absent or unreadable.
std::optional<double> xft_dpi(std::string_view resources);

// The largest whole scale at which width x height fits into room; at
// least 1.
int fitting_scale(int room_width, int room_height, int width, int height);

struct logical_size {
    int width, height;
};

// The smallest size in a compositor's logical units that holds
// width x height device pixels at a fractional output scale.
logical_size logical_size_holding(int width, int height, double output_scale);
