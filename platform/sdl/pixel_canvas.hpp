// A window surface in device pixels where SDL's own is in the compositor's
// logical units (SDL 2.26 on Wayland): the picture is laid out on it at a
// whole scale of device pixels, and the compositor shows the buffer 1:1.
#pragma once

#include <SDL.h>

struct pixel_canvas {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
};

// Whether window should be drawn through a canvas: its driver hands SDL's
// window surface over at a size other than the window's in pixels.
bool canvas_wanted(SDL_Window* window);

// The canvas's surface at the window's size in pixels now, made again when
// that changed; nothing when it cannot be had.
SDL_Surface* canvas_surface(pixel_canvas& canvas, SDL_Window* window);

// Shows the parts of the surface that changed; all of it without rects.
void canvas_present(pixel_canvas& canvas, const SDL_Rect* rects, int count);

void canvas_release(pixel_canvas& canvas);
