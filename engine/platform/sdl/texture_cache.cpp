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
constexpr std::uint64_t settle_frames = 30;
constexpr int max_side = 4096;

// The smallest rung of the size ladder that is at least `pixels`.
int ladder(int pixels) {
    int rung = 8;
    while (rung < pixels && rung < max_side) rung = std::max(rung + 1, int(std::ceil(float(rung) * 1.1f)));
    return std::min(rung, max_side);
}

// Converts to 32-bit RGBA and tells whether the picture is opaque: every
// pixel inside its outermost ring. That ring is left out because an SVG
// rasterised at a size that does not divide its own leaves it half covered;
// drawn solid it is one pixel at the picture's edge.
SDL_Surface* as_rgba(SDL_Surface* surface, bool& opaque) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    opaque = false;
    if (!rgba) return nullptr;
    opaque = rgba->w > 2 && rgba->h > 2;
    for (int y = 1; y < rgba->h - 1 && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        for (int x = 1; x < rgba->w - 1; ++x)
            if (row[4 * x + 3] != 255) {
                opaque = false;
                break;
            }
    }
    return rgba;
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
        if (entry.picture) SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
    bytes_ = 0;
}

Picture TextureCache::get(const std::string& image, int width, int height) {
    Key key{image, 0};
    if (is_svg(image)) {
        // Rasterise to cover the shown size in both directions: the SVG
        // keeps its own shape and the quad it is drawn on stretches it.
        width = std::max(width, 1);
        height = std::max(height, 1);
        auto aspect = svg_aspect_.find(image);
        if (aspect != svg_aspect_.end()) width = std::max(width, int(std::ceil(float(height) * aspect->second)));
        key = {image, raster_width(image, width)};
    }
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.last_used = frame_;
        return found->second.picture;
    }
    return insert(key, load(image, key.second));
}

int TextureCache::raster_width(const std::string& image, int width) {
    auto [it, first] = shown_.try_emplace(image, ShownSize{width, frame_, false});
    ShownSize& shown = it->second;
    if (!first && shown.width != width) {
        shown = {width, frame_, true};
    } else if (shown.changing && frame_ - shown.since > settle_frames) {
        shown.changing = false;
    }
    return shown.changing ? ladder(width) : width;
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

Picture TextureCache::insert(const Key& key, SDL_Surface* surface) {
    Entry entry;
    entry.last_used = frame_;
    if (surface) surface = as_rgba(surface, entry.picture.opaque);
    if (surface && entry.picture.opaque) {
        // Opaque pictures are copied, not blended: give them the renderer's
        // own pixel layout so that the copy is a plain one.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0)
            if (SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, info.texture_formats[0], 0)) {
                SDL_FreeSurface(surface);
                surface = native;
            }
    }
    if (surface) {
        entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.bytes = std::size_t(surface->w) * std::size_t(surface->h) * 4;
        SDL_FreeSurface(surface);
        if (entry.picture) {
            SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeLinear);
        } else {
            report_(key.first + "#texture", "picture " + key.first + " could not be made a texture: " + SDL_GetError());
            entry.bytes = 0;
        }
    }
    // A missing file is remembered as an empty entry so that it is not looked up again.
    bytes_ += entry.bytes;
    return entries_.emplace(key, entry).first->second.picture;
}

void TextureCache::end_frame() {
    ++frame_;
    if (bytes_ <= budget_bytes) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture && frame_ - it->second.last_used > keep_frames) {
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
