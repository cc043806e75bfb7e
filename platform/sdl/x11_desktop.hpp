// The few things of the X desktop that SDL does not tell: its scale, whether
// a window manager runs, the frame it will give a window, and what happens when the X
// server goes away.
#pragma once

#include <SDL.h>

// Whether window is on an X display that no window manager serves.
bool x11_without_window_manager(SDL_Window* window);

// The whole scale that the desktop asks of window through Xft.dpi in the
// display's resources, where GNOME, KDE and xrdb put it; 1 without, and
// off X.
int x11_desktop_scale(SDL_Window* window);

// Asks the window manager for the frame it will put around window, which is
// not shown yet, and waits a short while for the answer; whether it came.
// SDL reads the answer with its next events.
bool x11_ask_frame_extents(SDL_Window* window);

// While the window's display is an X display, losing the server ends the
// process at once on the thread that noticed; release restores what was.
void x11_exit_on_display_loss(SDL_Window* window);
void x11_exit_on_display_loss_release();
