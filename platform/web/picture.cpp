/*
 * Shows a framebuffer on the page's canvas. picture_open sizes the canvas and an RGBA copy.
 * picture_show_rows turns a band of rows into that copy and puts it on the canvas. picture_close
 * hides the canvas and shows the new-game button. The framebuffer is only pointed to, so it must
 * stay width by height pixels and in place between open and close.
 */
#include "platform/web/picture.hpp"

#include <emscripten.h>

#include <cstddef>

namespace {

// clang-format off
EM_JS(int, canvas_open, (int width, int height), {
    const canvas = document.getElementById("screen");
    const context = canvas && canvas.getContext("2d", {alpha : false});
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    canvas.hidden = false;
    Module.raetsel_canvas = context;
    return 1;
});
// clang-format on

// The rows' bytes are read where they lie in the module's memory.
// clang-format off
EM_JS(void, canvas_put_rows, (const std::uint8_t* rgba, int width, int first, int count), {
    const context = Module.raetsel_canvas;
    if (!context) return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * count * 4);
    context.putImageData(new ImageData(bytes, width, count), 0, first);
});
// clang-format on

// clang-format off
EM_JS(void, canvas_close, (), {
    Module.raetsel_canvas = null;
    const canvas = document.getElementById("screen");
    if (canvas) canvas.hidden = true;
    const again = document.getElementById("new-game");
    if (again) {
        again.hidden = false;
        // A focused button is pressed with Enter or Space, with no click needed first.
        again.focus();
    }
});
// clang-format on

} // namespace

bool picture_open(web_picture& picture, const std::uint32_t* framebuffer, int width, int height) {
    // With no canvas element or no 2D context the picture is left as it was.
    if (!canvas_open(width, height)) return false;
    picture.framebuffer = framebuffer;
    picture.width = width;
    picture.height = height;
    // Four bytes a pixel; alpha is written for each row as it is shown.
    picture.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return true;
}

// The framebuffer holds 0xAARRGGBB little-endian (blue first); the canvas
// takes red, green, blue, alpha, and shows no transparency.
void picture_show_rows(web_picture& picture, int first, int last) {
    auto from = static_cast<std::size_t>(first) * static_cast<std::size_t>(picture.width);
    // first and last are both included: first 2, last 3, width 640 give pixels 1280 to 2559, and a
    // count of 2 rows.
    auto to = static_cast<std::size_t>(last + 1) * static_cast<std::size_t>(picture.width);
    std::uint8_t* out = picture.rgba.data() + from * 4;
    for (std::size_t i = from; i < to; ++i, out += 4) {
        std::uint32_t p = picture.framebuffer[i];
        // 0xFF102030 becomes the bytes 0x10, 0x20, 0x30, 0xFF; the framebuffer's own alpha is
        // dropped.
        out[0] = static_cast<std::uint8_t>(p >> 16);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p);
        out[3] = 0xFF;
    }
    // The script views rgba in place in the module's memory, so the pointer must be valid for the
    // call.
    canvas_put_rows(picture.rgba.data() + from * 4, picture.width, first, last - first + 1);
}

void picture_close(web_picture& picture) {
    canvas_close();
    picture.framebuffer = nullptr;
    // Frees the copy; picture_open must run again before rows are shown.
    picture.rgba = {};
}
