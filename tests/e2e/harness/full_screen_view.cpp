/*
 * Turns a grab of a whole full-screen output into the game's 500 x 400 picture and checks it
 * against an expected screen. view_full_screen picks the largest whole scale that fits and centres
 * the picture there. It keeps the top-left pixel of each block and counts lit pixels outside the
 * picture and block pixels unlike that kept one. full_screen_difference appends those counts to
 * the decoded screen's difference, and wait_for_full_screen repeats grab and check until the
 * difference is empty or screen_wait has passed.
 */
#include "e2e/harness/full_screen_view.hpp"

#include "e2e/harness/cell_decode.hpp"
#include "e2e/harness/game_run.hpp"
#include "e2e/harness/screen_compare.hpp"

#include <algorithm>
#include <chrono>

full_screen_view view_full_screen(const picture& whole) {
    full_screen_view view;
    int width = whole.width, height = whole.height;
    // Integer division gives the largest whole scale: on a 1920 x 1080 output, 1920 / 500 is 3 and
    // 1080 / 400 is 2, so the scale is 2 and the picture covers 1000 x 800.
    view.scale = std::min(width / screen_width, height / screen_height);
    // In that example left is (1920 - 1000) / 2 = 460 and top is (1080 - 800) / 2 = 140.
    int left = (width - screen_width * view.scale) / 2;
    int top = (height - screen_height * view.scale) / 2;
    view.inner = blank_picture(screen_width, screen_height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Division truncates toward zero, so pixels just left of or above the picture still
            // get px or py 0; the x >= left and y >= top tests are what keep them outside.
            int px = (x - left) / view.scale, py = (y - top) / view.scale;
            bool inside = x >= left && y >= top && px < screen_width && py < screen_height;
            std::uint32_t pixel = whole.at(x, y);
            if (!inside) {
                view.stray_outside += pixel != black;
            } else if ((x - left) % view.scale == 0 && (y - top) % view.scale == 0) {
                view.inner.at(px, py) = pixel;
            } else {
                // Every other pixel of a block is compared with the block's top-left pixel, the
                // one kept in inner.
                view.blurred += pixel != whole.at(left + px * view.scale, top + py * view.scale);
            }
        }
    return view;
}

std::string full_screen_difference(const full_screen_view& view, const expected_screen& expected) {
    std::string difference = screen_difference(expected, decode_screen(view.inner));
    if (view.stray_outside || view.blurred)
        difference += std::to_string(view.stray_outside) + " lit pixels around the picture, " +
                      std::to_string(view.blurred) + " unlike their block at scale " +
                      std::to_string(view.scale) + "\n";
    return difference;
}

std::string wait_for_full_screen(const std::function<std::optional<picture>()>& grab_output,
                                 const expected_screen& expected) {
    std::string difference = "no picture of the output";
    auto deadline = std::chrono::steady_clock::now() + screen_wait;
    do {
        std::optional<picture> whole = grab_output();
        // In a do-while, continue goes to the deadline test, so a failed grab still waits and
        // difference keeps its last text.
        if (!whole) continue;
        difference = full_screen_difference(view_full_screen(*whole), expected);
        if (difference.empty()) return difference;
    } while (std::chrono::steady_clock::now() < deadline);
    return difference;
}
