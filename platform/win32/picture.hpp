// The game's window and the picture in it, on the window thread: made,
// switched between windowed and full screen, and shown row by row.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

struct win32_picture {
    HWND window = nullptr;
    const std::uint32_t* framebuffer = nullptr; // 0xAARRGGBB, rows back to back
    int width = 0, height = 0;                  // of the picture
    bool full_screen = false;
    RECT place{}; // where the picture stands in the client area
    int scale = 1;
};

struct picture_request {
    std::wstring title;
    int width, height;
    const std::uint32_t* framebuffer;
    bool full_screen;
    WNDPROC window_procedure; // the window's messages
};

// The window shown, centred, at the whole scale of its monitor's DPI, black; false with nothing
// left over.
bool picture_open(win32_picture& picture, const picture_request& request);
void picture_close(win32_picture& picture);

// Copies framebuffer rows first..last into the window.
void picture_show_rows(win32_picture& picture, int first, int last);
// Lays the picture out again on the client area as it is now, black around
// it, and shows all of it; into dc when the caller paints, else its own.
void picture_show_all(win32_picture& picture, HDC dc = nullptr);

// The windowed frame's size at dpi (WM_GETDPISCALEDSIZE), so that what
// Windows suggests on a change of DPI is the size the window takes.
SIZE picture_frame_size_at(const win32_picture& picture, unsigned dpi);

// The window's monitor, or its DPI, changed (WM_DPICHANGED): the window laid
// out again at the new whole scale, about where Windows suggests.
void picture_dpi_changed(win32_picture& picture, unsigned dpi, const RECT& suggested);

// Flips between windowed and full screen; when the other presentation
// cannot be had, the one before comes back. Shows all afterwards.
void picture_switch_full_screen(win32_picture& picture);
