#include "e2e/harness/window_frame.hpp"

namespace {

// Title and box glyphs are drawn light on a dark bar; their smoothed edges
// are left out.
constexpr int lit_above_bar = 150;
// Gaps between letters of the title, or between the strokes of a box,
// are narrower than this; gaps between the boxes wider.
constexpr int mark_gap = 4;
constexpr int least_bar_height = 12;

int brightness(std::uint32_t pixel) {
    return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
}

// The run of pixels of one colour that starts at x on row y ends where?
int run_end(const picture& p, int x, int y) {
    int end = x;
    while (end < p.width && p.at(end, y) == p.at(x, y)) ++end;
    return end;
}

// Rows up from the bar's bottom row while both its ends keep the colour.
int bar_top(const picture& p, int x, int bottom, int width, std::uint32_t colour) {
    int top = bottom;
    while (top > 0 && p.at(x, top - 1) == colour && p.at(x + width - 1, top - 1) == colour) --top;
    return top;
}

std::vector<title_mark> marks_in(const picture& p, const area& bar, std::uint32_t colour) {
    int lit_from = brightness(colour) + lit_above_bar;
    std::vector<bool> lit(static_cast<std::size_t>(bar.width), false);
    for (int x = 0; x < bar.width; ++x)
        for (int y = bar.y; y < bar.y + bar.height && !lit[x]; ++y)
            lit[x] = brightness(p.at(bar.x + x, y)) > lit_from;
    std::vector<title_mark> marks;
    int last_lit = -mark_gap - 1;
    for (int x = 0; x < bar.width; ++x) {
        if (!lit[x]) continue;
        if (x - last_lit > mark_gap)
            marks.push_back({x, x});
        else
            marks.back().last = x;
        last_lit = x;
    }
    return marks;
}

// A title bar whose bottom row is row y from column x on, or nothing.
std::optional<window_frame> frame_at(const picture& p, int x, int y, int width, int height) {
    std::uint32_t colour = p.at(x, y);
    // The client area starts below the bar's last row, in another colour.
    bool last_row = p.at(x, y + 1) != colour || p.at(x + width - 1, y + 1) != colour;
    if (colour == 0 || !last_row || y + height >= p.height) return std::nullopt;
    int top = bar_top(p, x, y, width, colour);
    if (y - top + 1 < least_bar_height) return std::nullopt;
    window_frame frame{{x, y + 1, width, height}, {x, top, width, y - top + 1}, colour, {}};
    frame.marks = marks_in(p, frame.title_bar, colour);
    return frame;
}

} // namespace

std::optional<window_frame> find_window_frame(const picture& output, int width, int height) {
    for (int y = 0; y + 1 < output.height; ++y) {
        for (int x = 0; x < output.width;) {
            int end = run_end(output, x, y);
            if (end - x == width)
                if (std::optional<window_frame> frame = frame_at(output, x, y, width, height))
                    return frame;
            x = end;
        }
    }
    return std::nullopt;
}

std::pair<int, int> point_of(const window_frame& frame, const title_mark& mark) {
    return {frame.title_bar.x + mark.middle(), frame.title_bar.y + frame.title_bar.height / 2};
}
