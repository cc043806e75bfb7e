// Reading the game's picture back from a full-screen window.
#pragma once

#include "e2e/harness/picture.hpp"

// The picture as the full-screen window shows it: at the largest whole scale,
// centred, every pixel of a cell's block alike, black around.
struct full_screen_view {
    picture inner; // 500 x 400, one pixel of each block
    int scale = 0;
    int stray_outside = 0; // lit pixels around the picture
    int blurred = 0;       // pixels unlike the rest of their block
};

full_screen_view view_full_screen(const picture& whole);
