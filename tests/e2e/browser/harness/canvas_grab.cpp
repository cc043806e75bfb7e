/*
 * Turns the page's canvas into a picture. read_canvas runs in the page and packs the canvas's RGBA
 * bytes as base64 after its width and height; base64_decode and picture_from_canvas turn that text
 * back into pixels. colours_in_png gathers the distinct colours of a PNG by having ImageMagick's
 * convert rewrite it as PPM.
 */
#include "e2e/browser/harness/canvas_grab.hpp"

#include "e2e/harness/process.hpp"
#include "e2e/harness/temporary_folder.hpp"

#include <cstdio>
#include <fstream>

const std::string_view read_canvas = R"js((() => {
    const canvas = document.getElementById('screen');
    if (!canvas || !canvas.isConnected || getComputedStyle(canvas).display === 'none') return '';
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let bytes = '';
    for (let i = 0; i < rgba.length; i += 0x8000)
        bytes += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
    return canvas.width + ' ' + canvas.height + ' ' + btoa(bytes);
})())js";

// Six bits are gathered per base64 character and a byte leaves whenever eight are pending; for
// "TWE=", T and W give 77 ('M'), E gives 97 ('a'), and the padding is skipped.
std::string base64_decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        return c == '+' ? 62 : c == '/' ? 63 : -1;
    };
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        int v = value(c);
        if (v < 0) continue;
        bits = bits << 6 | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count & 0xFF);
        }
    }
    return bytes;
}

std::optional<picture> picture_from_canvas(const std::string& reply) {
    int width = 0, height = 0, used = 0;
    // %n records how far the two numbers and the spaces after them reach; a reply that does not
    // start with two integers, such as an empty one, gives nothing.
    if (std::sscanf(reply.c_str(), "%d %d %n", &width, &height, &used) < 2) return std::nullopt;
    std::string rgba =
        base64_decode(std::string_view(reply).substr(static_cast<std::size_t>(used)));
    // The data must hold exactly four bytes per pixel, so a 2 x 3 canvas needs 24; alpha is then
    // dropped and each pixel kept as 0xRRGGBB.
    if (width <= 0 || height <= 0 || rgba.size() != 4u * width * height) return std::nullopt;
    picture image = blank_picture(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        auto channel = [&](std::size_t c) { return static_cast<unsigned char>(rgba[4 * i + c]); };
        image.pixels[i] =
            static_cast<std::uint32_t>(channel(0) << 16 | channel(1) << 8 | channel(2));
    }
    return image;
}

std::set<std::uint32_t> colours_in_png(const std::string& png) {
    temporary_folder folder;
    std::filesystem::path file = folder.path() / "page.png";
    std::ofstream(file, std::ios::binary) << png;
    std::optional<std::string> ppm = command_output({"convert", file.string(), "ppm:-"}, {});
    std::optional<picture> image = ppm ? picture_from_ppm(*ppm) : std::nullopt;
    // An absent or failing convert, or output that is not a PPM, gives an empty set.
    if (!image) return {};
    return {image->pixels.begin(), image->pixels.end()};
}
