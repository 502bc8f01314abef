#pragma once
// Textures of the game's pictures. An SVG is rasterised at the size it is
// shown on screen, rounded up to the next of a ladder of sizes about 10 %
// apart, so that a pulsing or growing sprite reuses a few rasters instead of
// making one per frame. A PNG is loaded once at its own size. Rasters that
// have not been drawn for a while are freed when the cache grows past its
// budget; clear() drops everything when the window changes size.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/report_once.hpp"

namespace engine::sdl {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assets, ReportOnce& report);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture of the picture for drawing at about width x height output
    // pixels, or null when the file is missing or broken (told once).
    SDL_Texture* get(const std::string& image, int width, int height);
    void clear();
    // Called once per drawn frame: ages the rasters and frees old ones when
    // the cache is over budget.
    void end_frame();

    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t last_used = 0;
    };
    using Key = std::pair<std::string, int>;  // picture, raster width (0: its own size)

    SDL_Surface* load(const std::string& image, int width);
    SDL_Texture* insert(const Key& key, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    ReportOnce& report_;
    std::map<Key, Entry> entries_;
    std::unordered_map<std::string, float> svg_aspect_;  // width / height of each SVG
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
