/*
 * Runs the game under a nested desktop and finds its window only in pictures of the whole output:
 * find_window_frame looks for a frame round a client area of the scaled game size, and every read,
 * wait and click goes through that. The constructor parks the pointer, starts the game and waits
 * for any frame; ready_ is set only then. Clicks on title boxes wait until the box's pixels change
 * under the pointer before pressing, and park the pointer again in the bottom-right corner, which
 * grab_output blanks.
 */
#include "e2e/harness/desktop_session.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

// Shared by every polling loop below.
constexpr auto poll_interval = std::chrono::milliseconds(20);

// A box is a small glyph; the title is a word.
constexpr int widest_box = 24;
// The pointer's picture, from its tip down and right.
constexpr int pointer_size = 32;

// The pointer's tip goes to the output's last pixel, the corner grab_output blanks.
bool park_pointer(const nested_desktop& desktop) {
    return desktop.point_at(desktop.options().width - 1, desktop.options().height - 1);
}

// Accepts any frame, so a wait with it ends as soon as a frame is found at all.
bool frame_shown(const window_frame&) {
    return true;
}

// The mark widened by 4 pixels on each side and made as tall as the bar, so a highlight round the
// glyph falls inside; a mark at 400 in the bar, 16 wide, gives an area at bar x + 396, 24 wide.
area box_area(const window_frame& frame, const title_mark& mark) {
    return {frame.title_bar.x + mark.first - 4, frame.title_bar.y, mark.width() + 8,
            frame.title_bar.height};
}

} // namespace

// Needs exactly four marks: the title first, wider than a box and within 4 pixels of the bar's
// middle, then boxes no wider than widest_box, the first starting past three quarters of the bar,
// beyond 600 on an 800-pixel bar.
bool has_title_and_three_boxes(const window_frame& f) {
    if (f.marks.size() != 4) return false;
    const title_mark& title = f.marks[0];
    bool centred = std::abs(title.middle() - f.title_bar.width / 2) <= 4;
    bool boxes_at_right = f.marks[1].first > f.title_bar.width * 3 / 4;
    bool boxes_small = std::all_of(f.marks.begin() + 1, f.marks.end(),
                                   [](const title_mark& m) { return m.width() <= widest_box; });
    return centred && title.width() > widest_box && boxes_at_right && boxes_small;
}

desktop_session::desktop_session(desktop_kind kind, const desktop_options& options)
    : desktop_(kind, options), scale_(options.scale) {
    if (!desktop_.ready()) {
        ADD_FAILURE() << "no desktop: " << desktop_.error();
        return;
    }
    // Off where the window will be, whose look it would change.
    if (!park_pointer(desktop_)) ADD_FAILURE() << "cannot move the pointer";
    spawn_options spawn;
    spawn.environment = game_environment(desktop_.environment(), {});
    game_ = child_process({RAETSEL_BINARY}, spawn);
    // Also stops early if the game has exited, since wait_for_frame gives up once it is no longer
    // running.
    if (!wait_for_frame(frame_shown, window_wait)) {
        report_no_window("with a title bar above a " + std::to_string(screen_width * scale_) +
                         " x " + std::to_string(screen_height * scale_) + " client area");
        return;
    }
    ready_ = true;
}

std::optional<window_frame> desktop_session::frame() {
    std::optional<picture> output = desktop_.grab();
    if (!output) return std::nullopt;
    return find_window_frame(*output, screen_width * scale_, screen_height * scale_);
}

std::optional<window_frame>
desktop_session::wait_for_frame(const std::function<bool(const window_frame&)>& check,
                                std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<window_frame> seen;
    for (;;) {
        seen = frame();
        if (seen && check(*seen)) return seen;
        // On timeout or exit the last frame seen is returned, which may have failed the check or
        // be empty.
        if (std::chrono::steady_clock::now() >= deadline || !game_.running()) return seen;
        std::this_thread::sleep_for(poll_interval);
    }
}

std::optional<picture> desktop_session::grab() {
    std::optional<picture> output = desktop_.grab();
    if (!output) return std::nullopt;
    std::optional<window_frame> f =
        find_window_frame(*output, screen_width * scale_, screen_height * scale_);
    if (!f) return std::nullopt;
    // The client area is cut out of the output first, then checked and reduced to game pixels at
    // the scale.
    return game_pixels(crop(*output, f->client), scale_);
}

bool desktop_session::window_gone() {
    auto deadline = std::chrono::steady_clock::now() + exit_wait;
    // True once no frame of the game's size is found, false if one is still shown when exit_wait
    // runs out.
    while (frame()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll_interval);
    }
    return true;
}

bool desktop_session::click(title_box box) {
    std::optional<window_frame> f = frame();
    if (!f || !has_title_and_three_boxes(*f)) return false;
    // marks[0] is the title, so the boxes start at 1; close is marks[3].
    const title_mark& mark = f->marks[1 + static_cast<std::size_t>(box)];
    area around = box_area(*f, mark);
    std::optional<picture> before = desktop_.grab();
    auto [x, y] = point_of(*f, mark);
    if (!before || !desktop_.point_at(x, y)) return false;
    // The box is taken before the pointer moves; the click waits for it to differ, and a box that
    // never lights up fails after screen_wait.
    picture unlit = crop(*before, around);
    auto deadline = std::chrono::steady_clock::now() + screen_wait;
    for (;;) {
        std::optional<picture> now = desktop_.grab();
        if (now && crop(*now, around).pixels != unlit.pixels) break;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll_interval);
    }
    return desktop_.click() && park_pointer(desktop_);
}

bool desktop_session::click_picture() {
    return desktop_.point_at(desktop_.options().width / 2, desktop_.options().height / 2) &&
           desktop_.click() && park_pointer(desktop_);
}

std::optional<picture> desktop_session::grab_output() {
    std::optional<picture> output = desktop_.grab();
    if (!output) return std::nullopt;
    // Zeroes the pointer_size square in the bottom-right corner, so whatever of the parked pointer
    // the compositor draws there cannot make two pictures differ.
    for (int y = output->height - pointer_size; y < output->height; ++y)
        for (int x = output->width - pointer_size; x < output->width; ++x) output->at(x, y) = 0;
    return output;
}
