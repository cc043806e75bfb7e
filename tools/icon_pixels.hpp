// The game's icon as pixels, for the files each platform keeps icons in.
#pragma once

#include <cstdint>
#include <vector>

// The glyphs' cells are 8 x 8 font pixels.
inline constexpr int icon_glyph_size = 8;

// One grey byte per pixel (0 or 255), size x size, top row first; the glyph
// inside a black border of margin pixels, size - 2 * margin a multiple of
// icon_glyph_size.
std::vector<std::uint8_t> icon_pixels(int size, int margin = 0);
