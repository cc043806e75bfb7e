// Writes the game's icon as a PNG file.
// Usage: make_icon SIZE OUT.png (SIZE a multiple of 8)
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

int parse_size(std::string_view text) {
    int size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    bool whole = error == std::errc{} && end == text.data() + text.size();
    return whole && size > 0 && size % icon_glyph_size == 0 ? size : 0;
}

} // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? parse_size(argv[1]) : 0;
    if (size == 0) {
        std::fprintf(stderr, "usage: make_icon SIZE OUT.png (SIZE a multiple of %d)\n",
                     icon_glyph_size);
        return 2;
    }
    return write_png(argv[2], icon_pixels(size), size) ? 0 : 1;
}
