// Writes the game's icon as a Windows .ico file: the sizes the shell shows
// most, each an uncompressed 32-bit picture, so no image library is needed.
// Usage: make_ico OUT.ico
#include "tools/icon_pixels.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr std::array<int, 5> sizes = {16, 24, 32, 48, 64};
constexpr std::size_t directory_bytes = 6;
constexpr std::size_t entry_bytes = 16;
constexpr std::size_t header_bytes = 40;

using bytes = std::vector<std::uint8_t>;

void put16(bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::size_t mask_row_bytes(int size) {
    return static_cast<std::size_t>((size + 31) / 32 * 4);
}

// A bitmap header of twice the height (picture and mask), the pixels
// bottom row first as blue, green, red, alpha, then an all-clear mask.
bytes image_of(int size) {
    std::vector<std::uint8_t> grey = icon_pixels(size);
    std::size_t pixel_bytes = static_cast<std::size_t>(size) * size * 4;
    std::size_t mask_bytes = mask_row_bytes(size) * static_cast<std::size_t>(size);
    bytes out;
    put32(out, header_bytes);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(2 * size));
    put16(out, 1);  // planes
    put16(out, 32); // bits per pixel
    put32(out, 0);  // uncompressed
    put32(out, static_cast<std::uint32_t>(pixel_bytes + mask_bytes));
    for (int i = 0; i < 4; ++i) put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t v = grey[static_cast<std::size_t>(y) * size + x];
            out.insert(out.end(), {v, v, v, 0xFF});
        }
    out.insert(out.end(), mask_bytes, 0);
    return out;
}

bytes icon_file() {
    std::vector<bytes> images;
    for (int size : sizes) images.push_back(image_of(size));
    bytes out;
    put16(out, 0);
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<unsigned>(images.size()));
    std::size_t offset = directory_bytes + entry_bytes * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(sizes[i]));
        out.push_back(static_cast<std::uint8_t>(sizes[i]));
        out.push_back(0); // no palette
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += images[i].size();
    }
    for (const bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ico OUT.ico\n");
        return 2;
    }
    bytes file = icon_file();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    if (out) return 0;
    std::fprintf(stderr, "make_ico: cannot write %s\n", argv[1]);
    return 1;
}
