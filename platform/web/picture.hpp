// The game's picture in the page: the canvas with id "screen", its 2D
// context, and the rows copied into it.
#pragma once

#include <cstdint>
#include <vector>

struct web_picture {
    const std::uint32_t* framebuffer = nullptr; // 0xAARRGGBB, rows back to back
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // the rows as the canvas takes them
};

// Takes the page's canvas at width × height: false when the page has none
// or no 2D context for it.
bool picture_open(web_picture& picture, const std::uint32_t* framebuffer, int width, int height);
// Copies framebuffer rows first..last into the canvas.
void picture_show_rows(web_picture& picture, int first, int last);
// Takes the canvas out of sight and offers a new game in its place.
void picture_close(web_picture& picture);
