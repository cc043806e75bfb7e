// What the page shows, read back through any browser: the canvas's pixels
// as text and the picture again from that text, and the colours of a grab
// of the whole page.
#pragma once

#include "e2e/harness/picture.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// An expression giving the canvas as "width height base64-of-RGBA", or ""
// when none is shown.
extern const std::string_view read_canvas;

// The picture from read_canvas's text; nothing when it holds none.
std::optional<picture> picture_from_canvas(const std::string& reply);

// The bytes of base64 text; other characters are skipped.
std::string base64_decode(std::string_view text);

// The colours of a PNG picture, as a browser's screenshot gives it; none
// when it cannot be read.
std::set<std::uint32_t> colours_in_png(const std::string& png);
