/*
 * Makes the game's window, places it windowed or full screen, and copies the framebuffer into it
 * at a whole-number scale. picture_open registers the single window class, creates a window framed
 * around the picture, and sizes it again once the window can report its monitor's DPI. It then
 * enters full screen if asked and shows everything. lay_out sets scale and place on the
 * win32_picture, and copy_rows reads both, so rows are drawn where the last picture_show_all laid
 * the picture out. Full screen is a borderless popup over the whole monitor, and windowed mode is
 * a captioned frame centred in the monitor's work area.
 */
#include "platform/win32/picture.hpp"

#include "platform/win32/monitor_dpi.hpp"

#include <algorithm>

namespace {

// Without WS_THICKFRAME the frame has no sizing border, so the window's size is set only by the
// code here.
constexpr DWORD windowed_style =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD full_screen_style = WS_POPUP;
constexpr wchar_t class_name[] = L"raetsel";
constexpr int icon_resource = 1;

// One class for the process, registered by the first window.
bool class_registered(WNDPROC procedure) {
    // The static local runs the lambda once per process, on the first call, so the procedure
    // passed on any later call is ignored and a failed registration stays failed.
    static const bool registered = [procedure] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(icon_resource));
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        // With CS_OWNDC each window keeps its own device context, so the one GetDC returns keeps
        // its state from call to call.
        c.style = CS_OWNDC;
        c.lpfnWndProc = procedure;
        c.hInstance = instance;
        // Falls back to the stock application icon when the executable has no icon resource 1.
        c.hIcon = icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.hbrBackground = nullptr; // the picture paints every pixel
        c.lpszClassName = class_name;
        return RegisterClassExW(&c) != 0;
    }();
    return registered;
}

HMONITOR monitor_handle(HWND window) {
    // Before the window exists, the monitor holding the point (0, 0) is used, which is the primary
    // one.
    return window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                  : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

MONITORINFO monitor_info(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info;
}

RECT monitor_of(HWND window) {
    return monitor_info(monitor_handle(window)).rcMonitor;
}

int width_of(const RECT& r) {
    return r.right - r.left;
}

int height_of(const RECT& r) {
    return r.bottom - r.top;
}

// The framed window for the picture at the monitor's dpi, centred on the
// part of it the taskbar leaves: the desktop's whole scale, or the largest
// one below it that fits there.
RECT windowed_frame(const win32_picture& p, unsigned dpi, HMONITOR monitor) {
    const RECT screen = monitor_info(monitor).rcWork;
    RECT frame{};
    // Tries the largest scale first and stops at the first frame that fits. For example, a 320x200
    // picture at scale 3 with a frame adding 16 by 39 gives 976x639, which fits a 1366x728 work
    // area. When no scale fits, the scale-1 frame is kept anyway.
    for (int scale = scale_at_dpi(dpi); scale >= 1; --scale) {
        frame = frame_around(p.width * scale, p.height * scale, windowed_style, dpi);
        if (width_of(frame) <= width_of(screen) && height_of(frame) <= height_of(screen)) break;
    }
    int w = width_of(frame), h = height_of(frame);
    // A frame larger than the work area gets a negative offset and hangs over both edges by about
    // the same amount.
    int x = screen.left + (width_of(screen) - w) / 2;
    int y = screen.top + (height_of(screen) - h) / 2;
    return {x, y, x + w, y + h};
}

// In picture_open the first call has no window yet, so the primary monitor is used.
RECT windowed_frame(const win32_picture& p) {
    return windowed_frame(p, window_dpi(p.window), monitor_handle(p.window));
}

bool place(win32_picture& p, DWORD style, const RECT& r) {
    // The style is replaced whole, with WS_VISIBLE added so the window is not hidden.
    // SWP_FRAMECHANGED makes Windows recompute the frame for the new style.
    SetWindowLongPtrW(p.window, GWL_STYLE, static_cast<LONG_PTR>(style | WS_VISIBLE));
    return SetWindowPos(p.window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        SWP_FRAMECHANGED | SWP_SHOWWINDOW) != 0;
}

bool enter_full_screen(win32_picture& p) {
    // The monitor's full rectangle, not its work area, so the popup also covers the taskbar.
    return place(p, full_screen_style, monitor_of(p.window));
}

bool leave_full_screen(win32_picture& p) {
    return place(p, windowed_style, windowed_frame(p));
}

// The largest whole scale that fits, centred: crisp pixels, black around.
void lay_out(win32_picture& p) {
    RECT client{};
    GetClientRect(p.window, &client);
    int cw = client.right - client.left, ch = client.bottom - client.top;
    // Example: a 1000x700 client and a 320x200 picture give min(3, 3) = 3, a 960x600 picture at
    // (20, 50). The lower bound of 1 keeps drawing possible when the client is smaller than the
    // picture, with place then reaching past the client.
    p.scale = std::max(1, std::min(cw / p.width, ch / p.height));
    int w = p.width * p.scale, h = p.height * p.scale;
    int x = (cw - w) / 2, y = (ch - h) / 2;
    p.place = {x, y, x + w, y + h};
}

void copy_rows(const win32_picture& p, HDC dc, int first, int count) {
    // Rows from the first one on, as their own top-down picture: the
    // source rectangle of a top-down picture is counted from its bottom.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -count;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The index is computed in size_t so that first times width does not overflow int on large
    // pictures.
    const std::uint32_t* rows = p.framebuffer + static_cast<std::size_t>(first) * p.width;
    // With scale 3, rows 10 to 19 land 30 pixels below place.top and fill 30 pixels of height.
    StretchDIBits(dc, p.place.left, p.place.top + first * p.scale, p.width * p.scale,
                  count * p.scale, 0, 0, p.width, count, rows, &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace

bool picture_open(win32_picture& p, const picture_request& request) {
    // Clears anything left from an earlier picture, including its window handle and scale.
    p = win32_picture{};
    p.width = request.width;
    p.height = request.height;
    p.framebuffer = request.framebuffer;
    if (!class_registered(request.window_procedure)) return false;
    RECT frame = windowed_frame(p);
    p.window = CreateWindowExW(0, class_name, request.title.c_str(), windowed_style, frame.left,
                               frame.top, frame.right - frame.left, frame.bottom - frame.top,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!p.window) return false;
    // Only the window knows its monitor's DPI: sized again before it shows.
    RECT at_dpi = windowed_frame(p);
    SetWindowPos(p.window, nullptr, at_dpi.left, at_dpi.top, width_of(at_dpi), height_of(at_dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (request.full_screen && !enter_full_screen(p)) {
        picture_close(p);
        return false;
    }
    // Set only once full screen has actually been entered, or windowed mode was asked for.
    p.full_screen = request.full_screen;
    ShowWindow(p.window, SW_SHOW);
    SetForegroundWindow(p.window);
    picture_show_all(p);
    return true;
}

void picture_close(win32_picture& p) {
    // The reset leaves window null, so a later picture_show_all returns at once.
    if (p.window) DestroyWindow(p.window);
    p = win32_picture{};
}

void picture_show_rows(win32_picture& p, int first, int last) {
    HDC dc = GetDC(p.window);
    // last is inclusive: first 10 and last 19 copy 10 rows.
    copy_rows(p, dc, first, last - first + 1);
    ReleaseDC(p.window, dc);
}

void picture_show_all(win32_picture& p, HDC dc) {
    if (!p.window) return;
    // Gets a DC of its own only when the caller passed none, and releases only that one.
    HDC own = dc ? nullptr : GetDC(p.window);
    HDC target = dc ? dc : own;
    lay_out(p);
    RECT client{};
    GetClientRect(p.window, &client);
    // The whole client area is blackened first, because the class has no background brush and
    // copy_rows covers only place.
    FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    copy_rows(p, target, 0, p.height);
    if (own) ReleaseDC(p.window, own);
}

void picture_switch_full_screen(win32_picture& p) {
    bool to_full = !p.full_screen;
    // If the other presentation fails, the flag stays as it was and the old presentation is
    // applied again.
    if (to_full ? enter_full_screen(p) : leave_full_screen(p))
        p.full_screen = to_full;
    else if (to_full)
        leave_full_screen(p);
    else
        enter_full_screen(p);
    picture_show_all(p);
}

SIZE picture_frame_size_at(const win32_picture& p, unsigned dpi) {
    // Unlike windowed_frame, this takes the desktop's scale at dpi without checking it against the
    // work area.
    int scale = scale_at_dpi(dpi);
    RECT frame = frame_around(p.width * scale, p.height * scale, windowed_style, dpi);
    return {width_of(frame), height_of(frame)};
}

void picture_dpi_changed(win32_picture& p, unsigned dpi, const RECT& suggested) {
    HMONITOR monitor = MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST);
    if (p.full_screen) {
        place(p, full_screen_style, monitor_info(monitor).rcMonitor);
    } else {
        // Where Windows would put it, at the size of the new whole scale.
        RECT frame = windowed_frame(p, dpi, monitor);
        // The new frame is centred on Windows' suggestion: a suggested width of 1000 and a frame
        // of 976 put x at suggested.left + 12.
        int x = suggested.left + (width_of(suggested) - width_of(frame)) / 2;
        int y = suggested.top + (height_of(suggested) - height_of(frame)) / 2;
        SetWindowPos(p.window, nullptr, x, y, width_of(frame), height_of(frame),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    picture_show_all(p);
}
