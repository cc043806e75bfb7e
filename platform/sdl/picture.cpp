#include "platform/sdl/picture.hpp"

#include "console/window/whole_scale.hpp"
#include "platform/sdl/wayland_desktop.hpp"
#include "platform/sdl/x11_desktop.hpp"

namespace {

SDL_Surface* window_surface(sdl_picture& p) {
    if (p.through_canvas) return canvas_surface(p.canvas, p.window);
    return SDL_GetWindowSurface(p.window);
}

// Shows what changed in the window surface; all of it without a rect.
void present(sdl_picture& p, const SDL_Rect* changed) {
    if (p.through_canvas)
        canvas_present(p.canvas, changed, changed ? 1 : 0);
    else if (changed)
        SDL_UpdateWindowSurfaceRects(p.window, changed, 1);
    else
        SDL_UpdateWindowSurface(p.window);
}

// The largest whole scale that fits, centred: crisp pixels, black around.
void lay_out(sdl_picture& p, const SDL_Surface& target) {
    p.scale = fitting_scale(target.w, target.h, p.width, p.height);
    int w = p.width * p.scale, h = p.height * p.scale;
    p.place = {(target.w - w) / 2, (target.h - h) / 2, w, h};
    p.laid_on = {&target, target.w, target.h};
}

bool laid_out_for(const sdl_picture& p, const SDL_Surface& target) {
    return p.laid_on.surface == &target && p.laid_on.width == target.w &&
           p.laid_on.height == target.h;
}

void copy_rows(sdl_picture& p, SDL_Surface& target, int first, int count) {
    SDL_Rect from{0, first, p.width, count};
    SDL_Rect to{p.place.x, p.place.y + first * p.scale, p.width * p.scale, count * p.scale};
    if (p.scale == 1)
        SDL_BlitSurface(p.source, &from, &target, &to);
    else
        SDL_BlitScaled(p.source, &from, &target, &to);
}

// Centred with its frame, as far as the window manager has told its size.
void centre(sdl_picture& p) {
    int index = SDL_GetWindowDisplayIndex(p.window);
    SDL_Rect bounds;
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(p.window, &top, &left, &bottom, &right);
    int outer_width = p.windowed_width + left + right;
    int outer_height = p.windowed_height + top + bottom;
    SDL_SetWindowPosition(p.window, bounds.x + (bounds.w - outer_width) / 2 + left,
                          bounds.y + (bounds.h - outer_height) / 2 + top);
    p.centred_with_frame = top || left || bottom || right;
}

// Placed once, with its frame when the window manager tells it in time: a
// window moved after it is shown is seen to jump.
void place_before_showing(sdl_picture& p) {
    if (x11_ask_frame_extents(p.window)) SDL_PumpEvents();
    centre(p);
}

bool fill_display(sdl_picture& p) {
    int index = SDL_GetWindowDisplayIndex(p.window);
    SDL_Rect bounds;
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) return false;
    SDL_SetWindowBordered(p.window, SDL_FALSE);
    SDL_SetWindowSize(p.window, bounds.w, bounds.h);
    SDL_SetWindowPosition(p.window, bounds.x, bounds.y);
    SDL_RaiseWindow(p.window);
    p.display_sized = true;
    return true;
}

// Without a window manager nobody acts on SDL's full-screen request, and
// the window would keep its size with a picture laid out for the display.
bool enter_full_screen(sdl_picture& p) {
    if (x11_without_window_manager(p.window)) return fill_display(p);
    return SDL_SetWindowFullscreen(p.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

// Full screen reached by the maximise box ends maximised on a compositor
// that keeps both states (mutter): in the corner, at its own size, the
// restore box in the place of the maximise box. The compositor takes the
// window out of that state only with a picture shown after its answer.
void unmaximise(sdl_picture& p) {
    if (!(SDL_GetWindowFlags(p.window) & SDL_WINDOW_MAXIMIZED)) return;
    SDL_RestoreWindow(p.window);
    wayland_wait_for_answers(p.window);
}

bool leave_full_screen(sdl_picture& p) {
    if (p.display_sized) {
        SDL_SetWindowSize(p.window, p.windowed_width, p.windowed_height);
        SDL_SetWindowBordered(p.window, SDL_TRUE);
        p.display_sized = false;
    } else if (SDL_SetWindowFullscreen(p.window, 0) != 0) {
        return false;
    }
    unmaximise(p);
    centre(p);
    return true;
}

// SDL tells a Wayland compositor the least and greatest sizes only of a
// resizable window, and only then keeps it to them: a window that cannot be
// resized is tiled over the output and, floating again, keeps the tile's
// size. High density: the window's size in pixels follows its output's
// scale (Wayland), and the canvas lays the picture out crisp in them.
Uint32 window_flags(const picture_request& request) {
    return SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI |
           (request.fixed_by_limits ? SDL_WINDOW_RESIZABLE : 0);
}

// SDL refuses a least size above the greatest and the other way round: the
// one that makes room goes first.
void fix_size_by_limits(sdl_picture& p) {
    int least_width = 0, least_height = 0;
    SDL_GetWindowMinimumSize(p.window, &least_width, &least_height);
    bool growing = p.windowed_width > least_width || p.windowed_height > least_height;
    if (growing) SDL_SetWindowMaximumSize(p.window, p.windowed_width, p.windowed_height);
    SDL_SetWindowMinimumSize(p.window, p.windowed_width, p.windowed_height);
    if (!growing) SDL_SetWindowMaximumSize(p.window, p.windowed_width, p.windowed_height);
}

// Before it is shown, so that it is placed at its size.
void scale_to_desktop(sdl_picture& p) {
    int scale = x11_desktop_scale(p.window);
    p.windowed_width = p.width * scale;
    p.windowed_height = p.height * scale;
    if (scale > 1) SDL_SetWindowSize(p.window, p.windowed_width, p.windowed_height);
}

// At a fractional output scale (150 %) the compositor shows the canvas in
// device pixels, and a window of the picture's size would hold it at 1.5
// device pixels per game pixel: the window grows to hold it at the nearest
// whole scale instead. Known only once the window is on its output.
void hold_whole_device_pixels(sdl_picture& p) {
    if (!p.through_canvas || p.full_screen) return;
    int width = 0, height = 0, pixel_width = 0, pixel_height = 0;
    SDL_GetWindowSize(p.window, &width, &height);
    SDL_GetWindowSizeInPixels(p.window, &pixel_width, &pixel_height);
    if (width <= 0 || pixel_width <= 0) return;
    double density = static_cast<double>(pixel_width) / width;
    int scale = whole_scale(density);
    logical_size holding = logical_size_holding(p.width * scale, p.height * scale, density);
    if (holding.width == p.windowed_width && holding.height == p.windowed_height) return;
    p.windowed_width = holding.width;
    p.windowed_height = holding.height;
    if (p.fixed_by_limits) fix_size_by_limits(p);
    SDL_SetWindowSize(p.window, p.windowed_width, p.windowed_height);
}

} // namespace

bool picture_open(sdl_picture& p, const picture_request& request) {
    p = sdl_picture{};
    p.width = p.windowed_width = request.width;
    p.height = p.windowed_height = request.height;
    p.fixed_by_limits = request.fixed_by_limits;
    p.source = SDL_CreateRGBSurfaceWithFormatFrom(request.framebuffer, p.width, p.height, 32,
                                                  p.width * 4, SDL_PIXELFORMAT_ARGB8888);
    p.window = SDL_CreateWindow(request.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                p.width, p.height, window_flags(request));
    p.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (p.window) p.through_canvas = canvas_wanted(p.window);
    if (!p.source || !p.window || !window_surface(p)) {
        picture_close(p);
        return false;
    }
    // The top byte is no alpha: the picture is copied, never blended.
    SDL_SetSurfaceBlendMode(p.source, SDL_BLENDMODE_NONE);
    if (p.arrow) SDL_SetCursor(p.arrow);
    scale_to_desktop(p);
    if (request.full_screen && !enter_full_screen(p)) {
        picture_close(p);
        return false;
    }
    p.full_screen = request.full_screen;
    if (!p.full_screen) place_before_showing(p);
    SDL_ShowWindow(p.window);
    // Before the first picture, with which the compositor places the window.
    if (request.fixed_by_limits) fix_size_by_limits(p);
    SDL_RaiseWindow(p.window);
    picture_show_all(p);
    return true;
}

void picture_close(sdl_picture& p) {
    canvas_release(p.canvas);
    if (p.window) SDL_DestroyWindow(p.window);
    if (p.source) SDL_FreeSurface(p.source);
    if (p.arrow) SDL_FreeCursor(p.arrow);
    p = sdl_picture{};
}

void picture_show_rows(sdl_picture& p, int first, int last) {
    SDL_Surface* target = window_surface(p);
    if (!target) return;
    // A new window surface since the last layout starts blank.
    if (!laid_out_for(p, *target)) return picture_show_all(p);
    copy_rows(p, *target, first, last - first + 1);
    SDL_Rect changed{p.place.x, p.place.y + first * p.scale, p.place.w,
                     (last - first + 1) * p.scale};
    SDL_Rect all{0, 0, target->w, target->h};
    SDL_Rect shown;
    if (SDL_IntersectRect(&changed, &all, &shown)) present(p, &shown);
}

void picture_show_all(sdl_picture& p) {
    hold_whole_device_pixels(p);
    SDL_Surface* target = window_surface(p);
    if (!target) return;
    lay_out(p, *target);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    copy_rows(p, *target, 0, p.height);
    present(p, nullptr);
}

void picture_follow_window(sdl_picture& p) {
    // A display-sized window is full screen by our own making alone.
    if (!p.display_sized)
        p.full_screen = (SDL_GetWindowFlags(p.window) & SDL_WINDOW_FULLSCREEN) != 0;
    picture_show_all(p);
}

void picture_settle(sdl_picture& p) {
    if (p.full_screen || p.centred_with_frame) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(p.window, &top, &left, &bottom, &right);
    if (top || left || bottom || right) centre(p);
}

void picture_switch_full_screen(sdl_picture& p) {
    bool to_full = !p.full_screen;
    if (to_full ? enter_full_screen(p) : leave_full_screen(p))
        p.full_screen = to_full;
    else if (to_full)
        leave_full_screen(p);
    else
        enter_full_screen(p);
    picture_show_all(p);
}
