/*
 * Converts pictures to and from outside forms: X images grabbed from a window, binary PPM bytes
 * read in, and PNG files written through a PPM and ImageMagick's convert. It also makes blank
 * pictures, crops them, and collapses scaled blocks to one pixel each. Pixels are always held as
 * 0xRRGGBB; channel rescales each colour to 8 bits whatever the X visual's masks are.
 */
#include "e2e/harness/picture.hpp"

#include "e2e/harness/process.hpp"

#include <X11/Xutil.h>

#include <bit>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Lets unique_ptr free the XImage with XDestroyImage.
struct image_destroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// A channel of a pixel, scaled to 8 bits whatever the visual's mask.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    // A visual without this channel gives 0, and the division below never sees a zero maximum.
    if (mask == 0) return 0;
    // Shifts the masked bits down and scales them to 0 to 255: with the 5-bit mask 0xF800, value
    // 31 gives 255 and value 16 gives 16 * 255 / 31 = 131.
    unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    unsigned long maximum = mask >> std::countr_zero(mask);
    return static_cast<std::uint32_t>(value * 255 / maximum);
}

} // namespace

picture blank_picture(int width, int height, std::uint32_t colour) {
    // Converting to size_t before multiplying keeps width * height from overflowing int.
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

picture crop(const picture& image, const area& r) {
    picture part = blank_picture(r.width, r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) part.at(x, y) = image.at(r.x + x, r.y + y);
    return part;
}

std::optional<picture> grab_window(Display* display, Window window, int width, int height) {
    XWindowAttributes attributes{};
    // A window that has gone or is smaller than asked for gives nothing instead of an image read
    // past its edge.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < width ||
        attributes.height < height)
        return std::nullopt;
    std::unique_ptr<XImage, image_destroyer> image(
        XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap));
    if (!image) return std::nullopt;
    picture result = blank_picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image.get(), x, y);
            result.at(x, y) = channel(pixel, image->red_mask) << 16 |
                              channel(pixel, image->green_mask) << 8 |
                              channel(pixel, image->blue_mask);
        }
    return result;
}

std::optional<picture> picture_from_ppm(std::string_view ppm) {
    // Only the first 64 bytes are parsed as header: the magic, width, height and maximum as
    // whitespace-separated tokens.
    std::istringstream header{std::string(ppm.substr(0, 64))};
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    header >> magic >> width >> height >> maximum;
    if (!header || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return {};
    // One whitespace byte ends the header.
    auto start = static_cast<std::size_t>(header.tellg()) + 1;
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    // Too few data bytes give nothing; bytes beyond the pixels are ignored.
    if (ppm.size() < start + size) return {};
    picture result = blank_picture(width, height);
    const auto* rgb = reinterpret_cast<const unsigned char*>(ppm.data() + start);
    for (std::uint32_t& pixel : result.pixels) {
        pixel = std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
        rgb += 3;
    }
    return result;
}

bool save_png(const picture& image, const std::filesystem::path& png) {
    std::filesystem::path ppm = png;
    ppm.replace_extension(".ppm");
    {
        std::ofstream out(ppm, std::ios::binary);
        // The same header layout that picture_from_ppm reads, each pixel's red, green and blue
        // written as one byte each.
        out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
        for (std::uint32_t pixel : image.pixels) {
            char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                           static_cast<char>(pixel)};
            out.write(rgb, 3);
        }
        if (!out) return false;
    }
    spawn_options options;
    options.quiet = true;
    bool converted = run_command({"convert", ppm.string(), png.string()}, options) == 0;
    // The PPM is kept when conversion fails.
    if (converted) std::filesystem::remove(ppm);
    return converted;
}

picture game_pixels(const picture& image, int scale) {
    if (scale <= 1) return image;
    // Truncating division drops columns and rows that do not fill a whole block: 1001 pixels wide
    // at scale 2 gives 500.
    picture pixels = blank_picture(image.width / scale, image.height / scale);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            std::uint32_t first = image.at(x * scale, y * scale);
            bool alike = true;
            // The comparison stops at the first pixel unlike the block's top-left one.
            for (int dy = 0; dy < scale && alike; ++dy)
                for (int dx = 0; dx < scale && alike; ++dx)
                    alike = image.at(x * scale + dx, y * scale + dy) == first;
            pixels.at(x, y) = alike ? first : unlike_block;
        }
    return pixels;
}
