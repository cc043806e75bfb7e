/*
 * Keeps a memory surface and a streaming texture of the same size, both in the 32-bit ARGB8888
 * format, matching the renderer's output in device pixels. The caller draws into the surface that
 * canvas_surface returns, and canvas_present copies the changed parts into the texture and
 * presents it. The renderer is made on the first canvas_surface call and kept until
 * canvas_release. Surface and texture are made again, together, whenever the output size changes.
 * Until canvas_surface has made both, canvas_present does nothing.
 */
#include "platform/sdl/pixel_canvas.hpp"

#include <string_view>

namespace {

// Both pointers end up null, so the size check in canvas_surface and the guard in canvas_present
// see no buffers.
void release_buffers(pixel_canvas& c) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    if (c.surface) SDL_FreeSurface(c.surface);
    c.texture = nullptr;
    c.surface = nullptr;
}

bool make_buffers(pixel_canvas& c, int width, int height) {
    c.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    c.texture = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    // The texture is as large as the output, so the copy to the whole output is 1:1; nearest
    // scaling keeps pixels sharp if the two ever differ.
    if (c.texture) SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
    // Either buffer alone is of no use, so a half-made pair is released: surface and texture are
    // both set or both null.
    if (c.surface && c.texture) return true;
    release_buffers(c);
    return false;
}

} // namespace

// SDL 2.26's Wayland driver keeps the window surface at the logical size
// and stretches it to the buffer's; the other drivers size it in pixels.
bool canvas_wanted(SDL_Window*) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "wayland";
}

SDL_Surface* canvas_surface(pixel_canvas& c, SDL_Window* window) {
    if (!c.renderer) c.renderer = SDL_CreateRenderer(window, -1, 0);
    if (!c.renderer) return nullptr;
    int width = 0, height = 0;
    // A failed query or an empty output gives nothing, and the old buffers stay as they are.
    if (SDL_GetRendererOutputSize(c.renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return nullptr;
    // At an unchanged size the same surface, with what was drawn on it, comes back.
    if (c.surface && c.surface->w == width && c.surface->h == height) return c.surface;
    release_buffers(c);
    return make_buffers(c, width, height) ? c.surface : nullptr;
}

void canvas_present(pixel_canvas& c, const SDL_Rect* rects, int count) {
    if (!c.surface || !c.texture) return;
    if (count == 0) {
        SDL_UpdateTexture(c.texture, nullptr, c.surface->pixels, c.surface->pitch);
    } else {
        for (int i = 0; i < count; ++i) {
            const SDL_Rect& r = rects[i];
            const auto* first =
                static_cast<const Uint8*>(c.surface->pixels) + r.y * c.surface->pitch + r.x * 4;
            SDL_UpdateTexture(c.texture, &r, first, c.surface->pitch);
        }
    }
    // The whole texture goes to the whole output and is presented, even when only some rects were
    // updated.
    SDL_RenderCopy(c.renderer, c.texture, nullptr, nullptr);
    SDL_RenderPresent(c.renderer);
}

// The texture was made from the renderer, so the buffers go first.
void canvas_release(pixel_canvas& c) {
    release_buffers(c);
    if (c.renderer) SDL_DestroyRenderer(c.renderer);
    c.renderer = nullptr;
}
