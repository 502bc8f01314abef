#pragma once
// Textures of the game's pictures. An SVG is rasterised at the size it is
// shown on screen, to the pixel, so that it can be copied one to one. While
// its size keeps changing (a pulse, a grow) it is rasterised at the next of
// a ladder of sizes about 10 % apart instead, so that the animation reuses a
// few rasters rather than making one per frame; once the size has held for
// half a second it gets an exact raster again. A PNG is loaded once at its
// own size. Rasters that
// have not been drawn for a while are freed when the cache grows past its
// budget; clear() drops everything when the window changes size.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/raster_batch.hpp"
#include "engine/platform/sdl/report_once.hpp"

namespace engine::sdl {

// A texture and whether every pixel of it is opaque: an opaque picture at
// full alpha is copied without blending, several times faster when the
// renderer draws in software (a full-screen background most of all).
struct Picture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    explicit operator bool() const { return texture != nullptr; }
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assets, ReportOnce& report);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture for drawing at about width x height output pixels, or an
    // empty one when the file is missing or broken (told once).
    Picture get(const std::string& image, int width, int height);

    struct Request {
        const std::string* image;
        int width, height;
    };
    // Makes every requested picture that is not cached yet, several at a
    // time on worker threads: the first frame of a scene has them all to
    // make, and one after the other they would hold it up.
    void prefetch(const std::vector<Request>& requests);
    // Takes pictures made before this cache (the first scene's, made while
    // the window opened); pictures it has already are kept.
    void adopt(RasterBatch& batch);
    void clear();
    // Called once per drawn frame: ages the rasters and frees old ones when
    // the cache is over budget.
    void end_frame();

    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Picture picture;
        std::size_t bytes = 0;
        std::uint64_t last_used = 0;
    };
    using Key = PictureKey;

    Key key_for(const std::string& image, int width, int height);
    Picture insert(const Key& key, LoadedPicture loaded);

    SDL_Renderer* renderer_;
    Uint32 native_format_ = SDL_PIXELFORMAT_UNKNOWN;
    std::filesystem::path assets_;
    ReportOnce& report_;
    std::map<Key, Entry> entries_;
    struct ShownSize {
        int width = 0;
        std::uint64_t since = 0;  // frame the width last changed
        bool changing = false;
    };
    // Tracks the width each SVG is asked for; true while it keeps changing.
    bool size_changing(const std::string& image, int width);

    std::unordered_map<std::string, float> svg_aspect_;  // width / height of each SVG
    std::unordered_map<std::string, ShownSize> shown_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
