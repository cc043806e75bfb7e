/*
 * Holds the shared screen pointer and its nesting lock: the back-end lock is taken only at the
 * outermost screen_lock and released at the matching screen_unlock. Changed-row flags are one byte
 * per pixel row, and presentations take them as one span from the first to the last marked row.
 */
#include "console/window/screen_state.hpp"

#include "console/window/backend.hpp"
#include "console/window/drawing_context.hpp"

#include <algorithm>

// The screen the whole process shares; owned by screen_open and screen_close.
screen_state* the_screen = nullptr;

screen_state* current_screen() {
    return the_screen;
}

void screen_lock() {
    if (!the_screen) return;
    if (the_screen->lock_count++ == 0) the_screen->chosen_backend->lock();
}

namespace {

void mark_rows(screen_state& s, std::int32_t first_row, std::int32_t last_row) {
    // A negative last row means through the bottom row.
    if (last_row < 0) last_row = s.height - 1;
    // Drawing on a page that is not shown marks nothing.
    if (current_drawing_context().target_page != s.visible_page) return;
    first_row = std::max(first_row, 0);
    // A span reaching past the bottom is dropped whole, not clipped.
    if (first_row <= last_row && last_row < s.height)
        std::fill(s.changed_rows.begin() + first_row, s.changed_rows.begin() + last_row + 1, 1);
}

} // namespace

void screen_unlock(std::int32_t first_row, std::int32_t last_row) {
    screen_state* s = the_screen;
    if (!s) return;
    if (s->lock_count == 0) {
        // The flags are the window thread's too: never touched unlocked.
        s->chosen_backend->lock();
        mark_rows(*s, first_row, last_row);
        s->chosen_backend->unlock();
        return;
    }
    mark_rows(*s, first_row, last_row);
    if (--s->lock_count == 0) s->chosen_backend->unlock();
}

void changed_rows_mark_all(screen_state& s) {
    std::fill(s.changed_rows.begin(), s.changed_rows.end(), 1);
}

bool changed_rows_any(const screen_state& s) {
    return std::any_of(s.changed_rows.begin(), s.changed_rows.end(),
                       [](std::uint8_t r) { return r != 0; });
}

std::optional<row_span> changed_rows_take(screen_state& s) {
    std::vector<std::uint8_t>& rows = s.changed_rows;
    auto marked = [](std::uint8_t r) { return r != 0; };
    auto first = std::find_if(rows.begin(), rows.end(), marked);
    if (first == rows.end()) return std::nullopt;
    auto last = std::find_if(rows.rbegin(), rows.rend(), marked);
    row_span span{static_cast<std::int32_t>(first - rows.begin()),
                  static_cast<std::int32_t>(rows.rend() - last) - 1};
    std::fill(first, last.base(), 0);
    return span;
}
