// The game's icon: the question mark of its own 8 x 8 font, white on black,
// every font pixel a square of whole pixels.
#include "tools/icon_pixels.hpp"

#include "console/text/text.hpp"

#include <algorithm>

namespace {

constexpr unsigned char icon_glyph = '?';

// The glyph's rows; bit 0 of a row is its leftmost pixel.
using glyph = std::vector<std::uint8_t>;

glyph font_glyph(unsigned char c) {
    const std::uint8_t* rows = font_8x8() + c * icon_glyph_size;
    return glyph(rows, rows + icon_glyph_size);
}

bool lit(const glyph& g, int x, int y) {
    return x >= 0 && x < icon_glyph_size && y >= 0 && y < icon_glyph_size && ((g[y] >> x) & 1);
}

struct ink_box {
    int left = icon_glyph_size, right = -1, top = icon_glyph_size, bottom = -1;
};

ink_box ink_of(const glyph& g) {
    ink_box box;
    for (int y = 0; y < icon_glyph_size; ++y)
        for (int x = 0; x < icon_glyph_size; ++x)
            if (lit(g, x, y)) {
                box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
                       std::max(box.bottom, y)};
            }
    return box;
}

// A glyph's cell leaves its ink off centre (room for the next letter and
// line); an icon stands alone, so the ink moves to the middle by whole
// font pixels.
glyph centred(const glyph& g) {
    const ink_box box = ink_of(g);
    if (box.right < 0) return g;
    const int dx = (icon_glyph_size - 1 - box.right - box.left) / 2;
    const int dy = (icon_glyph_size - 1 - box.bottom - box.top) / 2;
    glyph moved(icon_glyph_size, 0);
    for (int y = 0; y < icon_glyph_size; ++y)
        for (int x = 0; x < icon_glyph_size; ++x)
            if (lit(g, x - dx, y - dy)) moved[y] |= static_cast<std::uint8_t>(1u << x);
    return moved;
}

} // namespace

std::vector<std::uint8_t> icon_pixels(int size, int margin) {
    const glyph g = centred(font_glyph(icon_glyph));
    const int scale = (size - 2 * margin) / icon_glyph_size;
    // Floor division, so that the border maps to no font pixel.
    const auto font_pixel = [&](int at) { return at < margin ? -1 : (at - margin) / scale; };
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y) * size + x] =
                lit(g, font_pixel(x), font_pixel(y)) ? 255 : 0;
    return pixels;
}
