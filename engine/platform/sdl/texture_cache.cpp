#include "engine/platform/sdl/texture_cache.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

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
    : renderer_(renderer), assets_(std::move(assets)), report_(report) {
    IMG_Init(IMG_INIT_PNG);  // here, not lazily on a worker thread
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) native_format_ = info.texture_formats[0];
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.picture) SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
    bytes_ = 0;
}

TextureCache::Key TextureCache::key_for(const std::string& image, int width, int height) {
    if (!is_svg(image)) return {image, 0};
    const bool changing = size_changing(image, width);
    // Rasterise to cover the shown size in both directions: the SVG keeps
    // its own shape and the quad it is drawn on stretches it.
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto aspect = svg_aspect_.find(image);
    if (aspect != svg_aspect_.end()) width = std::max(width, int(std::ceil(float(height) * aspect->second)));
    return {image, changing ? ladder(width) : width};
}

Picture TextureCache::get(const std::string& image, int width, int height) {
    const Key key = key_for(image, width, height);
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.last_used = frame_;
        return found->second.picture;
    }
    return insert(key, load(key));
}

void TextureCache::prefetch(const std::vector<Request>& requests) {
    std::vector<Key> missing;
    for (const Request& r : requests) {
        Key key = key_for(*r.image, r.width, r.height);
        if (!entries_.count(key) && std::find(missing.begin(), missing.end(), key) == missing.end()) missing.push_back(std::move(key));
    }
    if (missing.size() < 2) return;  // get() makes a single one just as fast

    std::vector<Loaded> loaded(missing.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < missing.size(); i = next++) loaded[i] = load(missing[i]);
    };
    const std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), missing.size()) - 1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < missing.size(); ++i) insert(missing[i], std::move(loaded[i]));
}

bool TextureCache::size_changing(const std::string& image, int width) {
    auto [it, first] = shown_.try_emplace(image, ShownSize{width, frame_, false});
    ShownSize& shown = it->second;
    if (!first && shown.width != width) {
        shown = {width, frame_, true};
    } else if (shown.changing && frame_ - shown.since > settle_frames) {
        shown.changing = false;
    }
    return shown.changing;
}

TextureCache::Loaded TextureCache::load(const Key& key) const {
    const std::filesystem::path path = assets_ / key.first;
    Loaded out;
    SDL_Surface* surface = nullptr;
    if (is_svg(key.first)) {
        if (SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(file, key.second, 0);
            SDL_RWclose(file);
        }
    } else {
        surface = IMG_Load(path.string().c_str());
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        std::error_code error;
        const bool missing = !std::filesystem::exists(path, error);
        out.problem = "picture " + path.string() + (missing ? " is missing" : " cannot be read: " + std::string(IMG_GetError())) +
                      "; it is not drawn";
        if (surface) SDL_FreeSurface(surface);
        return out;
    }
    out.surface = as_rgba(surface, out.opaque);
    if (out.surface && out.opaque && native_format_ != SDL_PIXELFORMAT_UNKNOWN) {
        // Opaque pictures are copied, not blended: in the renderer's own
        // pixel layout the copy is a plain one.
        if (SDL_Surface* native = SDL_ConvertSurfaceFormat(out.surface, native_format_, 0)) {
            SDL_FreeSurface(out.surface);
            out.surface = native;
        }
    }
    return out;
}

Picture TextureCache::insert(const Key& key, Loaded loaded) {
    Entry entry;
    entry.last_used = frame_;
    if (!loaded.problem.empty()) report_(key.first, loaded.problem);
    if (SDL_Surface* surface = loaded.surface) {
        if (is_svg(key.first)) svg_aspect_[key.first] = float(surface->w) / float(surface->h);
        entry.picture = {SDL_CreateTextureFromSurface(renderer_, surface), loaded.opaque};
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
