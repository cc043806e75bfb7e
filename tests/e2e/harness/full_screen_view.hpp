// Reading the game's picture back from a full-screen window.
#pragma once

#include "e2e/harness/expected_screen.hpp"
#include "e2e/harness/picture.hpp"

#include <functional>
#include <optional>
#include <string>

// The picture as the full-screen window shows it: at the largest whole scale,
// centred, every pixel of a cell's block alike, black around.
struct full_screen_view {
    picture inner; // 500 x 400, one pixel of each block
    int scale = 0;
    int stray_outside = 0; // lit pixels around the picture
    int blurred = 0;       // pixels unlike the rest of their block
};

full_screen_view view_full_screen(const picture& whole);

// What the view lacks to show expected crisp at its scale with nothing lit
// around it; empty when it shows it.
std::string full_screen_difference(const full_screen_view& view, const expected_screen& expected);

// Grabs the whole output until its full-screen view shows expected, for as
// long as a screen is waited for: empty then, else what was wrong last.
std::string wait_for_full_screen(const std::function<std::optional<picture>()>& grab_output,
                                 const expected_screen& expected);
