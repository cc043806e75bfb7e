/*
 * Scans X resource text line by line for Xft.dpi, trimming blanks around the line, the name and
 * the value. The first line whose name matches decides the result, whether its value reads or not.
 */
#include "platform/sdl/xft_dpi.hpp"

#include <charconv>

namespace {

std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<double> xft_dpi(std::string_view resources) {
    constexpr std::string_view name = "Xft.dpi";
    while (!resources.empty()) {
        std::size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        line = trimmed(line);
        std::size_t colon = line.find(':');
        // Lines without a colon, or with another name, are skipped; "Xft.dpi :\t192" still
        // matches, since the name is trimmed too.
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != name) continue;
        std::string_view value = trimmed(line.substr(colon + 1));
        double dpi = 0;
        auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        // The whole value must be a positive number: "192" gives 192, while "192px" or "0" give
        // nothing, and no later line is tried.
        if (error == std::errc{} && rest == value.data() + value.size() && dpi > 0) return dpi;
        return std::nullopt;
    }
    return std::nullopt;
}
