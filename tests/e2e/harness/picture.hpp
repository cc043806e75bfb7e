// A picture of a window's client area: grabbed from the X server, or drawn
// by a test, and saved as PNG.
#pragma once

#include "e2e/harness/x_types.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row from the top

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint32_t& at(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// A rectangle on a display's output or in a picture.
struct area {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const area&) const = default;
};

picture blank_picture(int width, int height, std::uint32_t colour = 0);

// The part of image inside rectangle, which lies wholly in it.
picture crop(const picture& image, const area& rectangle);

// Stands for a block of device pixels that are not all alike: no colour
// of the game's, so a screen decoded from it counts the block as stray.
inline constexpr std::uint32_t unlike_block = 0x808080;

// The game's pixels from a picture shown at scale device pixels each: one
// pixel per scale x scale block, unlike_block where the block is not one
// colour. The picture at scale 1 is returned as it is.
picture game_pixels(const picture& image, int scale);

// The top-left width x height pixels of a window; nothing when the window
// has gone or is smaller.
std::optional<picture> grab_window(x_connection display, x_window window, int width, int height);

// A picture from the bytes of a binary PPM with 8-bit channels, as grim
// writes it; nothing for anything else.
std::optional<picture> picture_from_ppm(std::string_view ppm);

// Writes a binary PPM and converts it to PNG with ImageMagick; false when
// either fails.
bool save_png(const picture& image, const std::filesystem::path& png);
