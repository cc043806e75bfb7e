// The DPI of the monitor a window is on, and window frames measured at it.
// The functions that tell it per monitor came with Windows 10 (1607); on an
// older Windows the system's DPI serves, as it does for the whole desktop
// there.
#pragma once

#include <windows.h>

// The window's DPI; 96 where Windows tells none.
unsigned window_dpi(HWND window);

// How many device pixels one game pixel takes at dpi: the whole scale
// nearest to the desktop's.
int scale_at_dpi(unsigned dpi);

// The window rectangle around a client area of width x height at dpi, its
// top left corner at (0, 0) plus the frame's own offset.
RECT frame_around(int width, int height, DWORD style, unsigned dpi);
