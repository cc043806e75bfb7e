// How many device pixels a game pixel takes on a desktop that scales its
// pictures: a font of 8 x 8 pixels is only crisp at a whole number.
#pragma once

// The nearest whole number to the desktop's scale (1.0 for 96 dpi), halves
// rounded up: 125 % gives 1, 150 % and 175 % give 2. At least 1, also for a
// scale the desktop could not tell (0, negative, not a number).
int whole_scale(double desktop_scale);

// The largest whole scale at which width x height fits into room; at
// least 1.
int fitting_scale(int room_width, int room_height, int width, int height);

struct logical_size {
    int width, height;
};

// The smallest size in a compositor's logical units that holds
// width x height device pixels at a fractional output scale.
logical_size logical_size_holding(int width, int height, double output_scale);
