/*
 * Stateless helpers that turn desktop settings into whole scales: rounding a scale, reading
 * Xft.dpi from resource text, fitting a picture into room, and the logical size that holds device
 * pixels at a fractional scale.
 */
#include "platform/sdl/whole_scale.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Only spaces and tabs are trimmed, so " Xft.dpi :\t192 " yields the name and the value.
std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

int whole_scale(double desktop_scale) {
    // The negated comparison also turns NaN into 1.
    if (!(desktop_scale >= 1.0)) return 1;
    // Whole steps of a font are 100 % apart: 125 % nearer 1 than 2 keeps the
    // game a little small rather than much too large.
    return std::max(1, static_cast<int>(std::floor(desktop_scale + 0.5)));
}

std::optional<double> xft_dpi(std::string_view resources) {
    constexpr std::string_view name = "Xft.dpi";
    while (!resources.empty()) {
        std::size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        // A last line without a newline is still read.
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        line = trimmed(line);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != name) continue;
        std::string_view value = trimmed(line.substr(colon + 1));
        double dpi = 0;
        auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        // The first Xft.dpi line decides: "192abc" fails because the parse stops before the end,
        // and later lines are not read.
        if (error == std::errc{} && rest == value.data() + value.size() && dpi > 0) return dpi;
        return std::nullopt;
    }
    return std::nullopt;
}

int fitting_scale(int room_width, int room_height, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    // For example, a room of 1920x1080 and a picture of 640x400 give min(3, 2) = 2.
    return std::max(1, std::min(room_width / width, room_height / height));
}

logical_size logical_size_holding(int width, int height, double output_scale) {
    if (!(output_scale > 0)) return {width, height};
    // The epsilon keeps float noise from rounding up. With 600 pixels at 1.5, a quotient computed
    // as 400.0000000001 would give 401 without it; with it, the result is 400.
    return {static_cast<int>(std::ceil(width / output_scale - 1e-9)),
            static_cast<int>(std::ceil(height / output_scale - 1e-9))};
}
