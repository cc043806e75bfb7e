// The few things of a Wayland compositor that SDL does not ask or wait for.
#pragma once

#include <SDL.h>

// Whether the compositor that WAYLAND_DISPLAY names offers a seat. SDL's
// Wayland driver crashes while it starts on one without (weston's headless
// back-end, say), so the window is not tried there.
bool wayland_offers_seat();

// Whether the compositor offers a seat and a window there opens with a frame
// to move and close it by: the compositor's own, or the one SDL draws
// through libdecor.
bool wayland_frames_windows();

// While window is on a Wayland display: waits until the compositor has
// answered every request so far, and lets SDL handle the answers.
void wayland_wait_for_answers(SDL_Window* window);
