// Finding a window by its frame in a picture of a whole output, where no
// compositor tells where it put the window: a title bar as wide as the
// client area right above it, drawn in one colour with the title and the
// boxes on it.
#pragma once

#include "e2e/harness/picture.hpp"

#include <optional>
#include <vector>

// A run of columns of the title bar that something is drawn into.
struct title_mark {
    int first = 0, last = 0; // columns, from the title bar's left edge
    int middle() const { return (first + last) / 2; }
    int width() const { return last - first + 1; }
    bool operator==(const title_mark&) const = default;
};

struct window_frame {
    area client;    // on the output
    area title_bar; // on the output
    std::uint32_t colour = 0;
    // Left to right: the title, then each box.
    std::vector<title_mark> marks;
};

// The topmost window whose client area is width x height with such a title
// bar above it; nothing when the picture shows none.
std::optional<window_frame> find_window_frame(const picture& output, int width, int height);

// Where to point at a mark: its middle, half-way down the title bar.
std::pair<int, int> point_of(const window_frame& frame, const title_mark& mark);
