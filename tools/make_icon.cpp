// Writes the game's icon as a PNG file, the glyph inside a black border of
// MARGIN pixels (none by default).
// Usage: make_icon SIZE OUT.png [MARGIN] (SIZE - 2 * MARGIN a multiple of 8)
#include "tools/icon_pixels.hpp"

#include <png.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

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

// -1 for what is not a whole number of 0 or more.
int parse_count(std::string_view text) {
    int count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    bool whole = error == std::errc{} && end == text.data() + text.size();
    return whole && count >= 0 ? count : -1;
}

bool valid(int size, int margin) {
    const int glyph = size - 2 * margin;
    return margin >= 0 && glyph > 0 && glyph % icon_glyph_size == 0;
}

} // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 || argc == 4 ? parse_count(argv[1]) : -1;
    const int margin = argc == 4 ? parse_count(argv[3]) : 0;
    if (!valid(size, margin)) {
        std::fprintf(
            stderr, "usage: make_icon SIZE OUT.png [MARGIN] (SIZE - 2 * MARGIN a multiple of %d)\n",
            icon_glyph_size);
        return 2;
    }
    return write_png(argv[2], icon_pixels(size, margin), size) ? 0 : 1;
}
