#pragma once
// A 1280x720 frame drawn with the software renderer into a surface in
// memory: screenshots of headless runs, pictures the player keeps, and the
// backend's pixel tests. It needs no display and no video subsystem.
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/scene_drawer.hpp"

namespace engine::sdl {

class OffscreenCanvas {
public:
    OffscreenCanvas(const std::filesystem::path& assets, const std::filesystem::path& font, int width = picture_width,
                    int height = picture_height, TextureCache::Mode mode = TextureCache::Mode::exact,
                    RasterDiskCache disk = {});
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    void draw(const DrawList& list);
    // Into a frame that may reach past the canvas (see square_view).
    void draw(const DrawList& list, const Viewport& viewport);
    // The pixel at (x, y) from the top left, as 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y) const;
    // The first pixel (x, y) that differs from another canvas of the same
    // size; none when every pixel is the same.
    std::optional<std::pair<int, int>> first_difference(const OffscreenCanvas& other) const;
    bool save_png(const std::string& path, std::string& error) const;
    SDL_Surface* surface() const { return surface_; }
    const SceneDrawer& drawer() const { return *drawer_; }
    SceneDrawer& drawer() { return *drawer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SceneDrawer> drawer_;
};

}  // namespace engine::sdl
