// How many device pixels a game pixel takes on a desktop that scales its
// pictures: a font of 8 x 8 pixels is only crisp at a whole number.
#pragma once

// The nearest whole number to the desktop's scale (1.0 for 96 dpi), halves
// rounded up: 125 % gives 1, 150 % and 175 % give 2. At least 1, also for a
// scale the desktop could not tell (0, negative, not a number).
int whole_scale(double desktop_scale);
