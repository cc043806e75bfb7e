/*
 * Finds the DPI a window is shown at and the frame a window needs around a client area. It uses
 * user32's per-window DPI functions where this Windows exports them, and otherwise falls back to
 * the system DPI and the DPI-unaware frame adjustment. The optional functions are looked up once
 * and shared by window_dpi and frame_around.
 */
#include "platform/win32/monitor_dpi.hpp"

#include "console/window/whole_scale.hpp"

namespace {

// A function of user32 where this Windows has it, else nullptr: the .exe
// still starts on a Windows without it.
template <class function>
function user32_function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
    // Through the generic function type, which stands for any other.
    return reinterpret_cast<function>(reinterpret_cast<void (*)()>(found));
}

struct dpi_functions {
    decltype(&GetDpiForWindow) dpi_for_window;
    decltype(&AdjustWindowRectExForDpi) adjust_for_dpi;
};

// A function-local static, so the lookup runs on first use only; a member stays null where user32
// lacks that export.
const dpi_functions& dpi_functions_here() {
    static const dpi_functions functions{
        user32_function<decltype(&GetDpiForWindow)>("GetDpiForWindow"),
        user32_function<decltype(&AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi")};
    return functions;
}

unsigned system_dpi() {
    HDC screen = GetDC(nullptr);
    // Without a screen DC, or with a non-positive answer, the default DPI is used.
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

unsigned window_dpi(HWND window) {
    // A null window or a zero answer falls back to the system-wide DPI.
    if (auto dpi_for_window = dpi_functions_here().dpi_for_window; dpi_for_window && window)
        if (UINT dpi = dpi_for_window(window)) return dpi;
    return system_dpi();
}

// At 144 DPI the ratio handed to whole_scale is 144 / 96 = 1.5.
int scale_at_dpi(unsigned dpi) {
    return whole_scale(static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI);
}

RECT frame_around(int width, int height, DWORD style, unsigned dpi) {
    RECT frame{0, 0, width, height};
    if (auto adjust_for_dpi = dpi_functions_here().adjust_for_dpi;
        adjust_for_dpi && adjust_for_dpi(&frame, style, FALSE, 0, dpi))
        return frame;
    // The rectangle is reset first, since a failed call to adjust_for_dpi may have changed it.
    frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    return frame;
}
