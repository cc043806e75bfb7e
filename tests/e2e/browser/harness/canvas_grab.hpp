// What the page shows, read back through any browser: the canvas's pixels
// as text and the picture again from that text, and the colours of a grab
// of the whole page.
#pragma once

#include "e2e/harness/picture.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

// An expression giving the canvas as "width height base64-of-RGBA", or ""
// when none is shown.
extern const std::string_view read_canvas;

// The picture from read_canvas's text; nothing when it holds none.
std::optional<picture> picture_from_canvas(const std::string& reply);

// The picture from what a page gave for read_canvas, in any browser.
inline std::optional<picture> canvas_picture(const std::optional<nlohmann::json>& reply) {
    if (!reply || !reply->is_string()) return std::nullopt;
    return picture_from_canvas(reply->get<std::string>());
}

// Evaluates condition in a page (anything with evaluate) until it gives
// true or the time is up.
template <class page_type>
bool page_wait_until(page_type& page, std::string_view condition,
                     std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::optional<nlohmann::json> value = page.evaluate(condition);
        if (value && *value == true) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The bytes of base64 text; other characters are skipped.
std::string base64_decode(std::string_view text);

// The colours of a PNG picture, as a browser's screenshot gives it; none
// when it cannot be read.
std::set<std::uint32_t> colours_in_png(const std::string& png);
