// Writes the game's icon: the question mark of its own 8 x 8 font, white on
// black, every font pixel a square of whole pixels.
// Usage: make_icon SIZE OUT.png (SIZE a multiple of 8)
#include "console/text/text.hpp"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int glyph_size = 8;
constexpr unsigned char icon_glyph = '?';

// The glyph's rows; bit 0 of a row is its leftmost pixel.
using glyph = std::vector<std::uint8_t>;

glyph font_glyph(unsigned char c) {
    const std::uint8_t* rows = font_8x8() + c * glyph_size;
    return glyph(rows, rows + glyph_size);
}

bool lit(const glyph& g, int x, int y) {
    return x >= 0 && x < glyph_size && y >= 0 && y < glyph_size && ((g[y] >> x) & 1);
}

struct ink_box {
    int left = glyph_size, right = -1, top = glyph_size, bottom = -1;
};

ink_box ink_of(const glyph& g) {
    ink_box box;
    for (int y = 0; y < glyph_size; ++y)
        for (int x = 0; x < glyph_size; ++x)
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
    const int dx = (glyph_size - 1 - box.right - box.left) / 2;
    const int dy = (glyph_size - 1 - box.bottom - box.top) / 2;
    glyph moved(glyph_size, 0);
    for (int y = 0; y < glyph_size; ++y)
        for (int x = 0; x < glyph_size; ++x)
            if (lit(g, x - dx, y - dy)) moved[y] |= static_cast<std::uint8_t>(1u << x);
    return moved;
}

// One grey byte per pixel, size x size.
std::vector<std::uint8_t> icon_pixels(const glyph& g, int size) {
    const int scale = size / glyph_size;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y) * size + x] = lit(g, x / scale, y / scale) ? 255 : 0;
    return pixels;
}

bool write_png(const char* path, const std::vector<std::uint8_t>& pixels, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_GRAY;
    if (png_image_write_to_file(&image, path, 0, pixels.data(), size, nullptr)) return true;
    std::fprintf(stderr, "make_icon: %s: %s\n", path, image.message);
    return false;
}

int parse_size(std::string_view text) {
    int size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    bool whole = error == std::errc{} && end == text.data() + text.size();
    return whole && size > 0 && size % glyph_size == 0 ? size : 0;
}

} // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? parse_size(argv[1]) : 0;
    if (size == 0) {
        std::fprintf(stderr, "usage: make_icon SIZE OUT.png (SIZE a multiple of %d)\n", glyph_size);
        return 2;
    }
    return write_png(argv[2], icon_pixels(centred(font_glyph(icon_glyph)), size), size) ? 0 : 1;
}
