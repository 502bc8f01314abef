#include "engine/platform/sdl/texture_cache.hpp"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_image.h>

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or later is needed to rasterise SVGs at the size they are shown"
#endif

namespace engine::sdl {

namespace {

constexpr std::size_t budget_bytes = 48u << 20;
constexpr std::uint64_t keep_frames = 120;  // rasters drawn in the last 2 s stay
constexpr int max_side = 4096;

// The smallest rung of the size ladder that is at least `pixels`.
int ladder(int pixels) {
    int rung = 8;
    while (rung < pixels && rung < max_side) rung = std::max(rung + 1, int(std::ceil(float(rung) * 1.1f)));
    return std::min(rung, max_side);
}

bool is_svg(const std::string& image) {
    return image.size() >= 4 && SDL_strcasecmp(image.c_str() + image.size() - 4, ".svg") == 0;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assets, ReportOnce& report)
    : renderer_(renderer), assets_(std::move(assets)), report_(report) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    bytes_ = 0;
}

SDL_Texture* TextureCache::get(const std::string& image, int width, int height) {
    Key key{image, 0};
    if (is_svg(image)) {
        // Rasterise to cover the shown size in both directions: the SVG
        // keeps its own shape and the quad it is drawn on stretches it.
        width = std::max(width, 1);
        height = std::max(height, 1);
        auto aspect = svg_aspect_.find(image);
        if (aspect != svg_aspect_.end()) width = std::max(width, int(std::ceil(float(height) * aspect->second)));
        key = {image, ladder(width)};
    }
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.last_used = frame_;
        return found->second.texture;
    }
    return insert(key, load(image, key.second));
}

SDL_Surface* TextureCache::load(const std::string& image, int width) {
    const std::filesystem::path path = assets_ / image;
    SDL_Surface* surface = nullptr;
    if (is_svg(image)) {
        if (SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(file, width, 0);
            SDL_RWclose(file);
        }
        if (surface && surface->h > 0) svg_aspect_[image] = float(surface->w) / float(surface->h);
    } else {
        surface = IMG_Load(path.string().c_str());
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        const bool missing = !std::filesystem::exists(path);
        report_(image, "picture " + path.string() + (missing ? " is missing" : " cannot be read: " + std::string(IMG_GetError())) +
                           "; it is not drawn");
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

SDL_Texture* TextureCache::insert(const Key& key, SDL_Surface* surface) {
    Entry entry;
    entry.last_used = frame_;
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.bytes = std::size_t(surface->w) * std::size_t(surface->h) * 4;
        SDL_FreeSurface(surface);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        } else {
            report_(key.first + "#texture", "picture " + key.first + " could not be made a texture: " + SDL_GetError());
            entry.bytes = 0;
        }
    }
    // A missing file is remembered as a null entry so that it is not looked up again.
    bytes_ += entry.bytes;
    return entries_.emplace(key, entry).first->second.texture;
}

void TextureCache::end_frame() {
    ++frame_;
    if (bytes_ <= budget_bytes) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture && frame_ - it->second.last_used > keep_frames) {
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
