/*
 * Draws into a surface in memory through a software renderer, then reads, compares or saves that
 * surface's pixels directly. Surface, renderer and drawer are made in that order, as each needs
 * the one before, and go in reverse.
 */
#include "engine/platform/sdl/offscreen_canvas.hpp"

#include <cstring>
#include <stdexcept>

#include <SDL2/SDL_image.h>

namespace engine::sdl {

OffscreenCanvas::OffscreenCanvas(const std::filesystem::path& assets, const std::filesystem::path& font, int width, int height,
                                 TextureCache::Mode mode, RasterDiskCache disk)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    // Covers both failures: without a surface the renderer is null too.
    if (!renderer_) throw std::runtime_error(std::string("cannot make an offscreen frame: ") + SDL_GetError());
    drawer_ = std::make_unique<SceneDrawer>(renderer_, assets, font, mode, std::move(disk));
}

OffscreenCanvas::~OffscreenCanvas() {
    drawer_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(const DrawList& list) { draw(list, letterbox(surface_->w, surface_->h)); }

void OffscreenCanvas::draw(const DrawList& list, const Viewport& viewport) {
    drawer_->draw(list, viewport);
    // Carries out commands the renderer may still hold queued, so that the surface has the whole
    // frame before its pixels are read.
    SDL_RenderPresent(renderer_);
}

std::uint32_t OffscreenCanvas::pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch;
    // Nothing checks x and y, so both must lie inside the canvas. An ARGB8888 value of 0xFF102030
    // comes back as 0x102030FF.
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

std::optional<std::pair<int, int>> OffscreenCanvas::first_difference(const OffscreenCanvas& other) const {
    const auto row = [](const SDL_Surface* s, int y) { return static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch; };
    // Whole rows are compared first, and only a differing row is searched pixel by pixel. The
    // length is width times 4, not the pitch, so row padding never counts.
    for (int y = 0; y < surface_->h; ++y)
        if (std::memcmp(row(surface_, y), row(other.surface_, y), std::size_t(surface_->w) * 4) != 0)
            for (int x = 0; x < surface_->w; ++x)
                if (pixel(x, y) != other.pixel(x, y)) return std::pair{x, y};
    return std::nullopt;
}

bool OffscreenCanvas::save_png(const std::string& path, std::string& error) const {
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    error = std::string("cannot write ") + path + ": " + IMG_GetError();
    return false;
}

}  // namespace engine::sdl
