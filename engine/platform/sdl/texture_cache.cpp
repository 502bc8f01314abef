#include "engine/platform/sdl/texture_cache.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include <SDL2/SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

namespace {

// Textures and packed rasters together; packed, every picture of every
// scene at one window size takes a few MB.
constexpr std::size_t budget_bytes = 128u << 20;
constexpr std::uint64_t keep_frames = 120;  // rasters drawn in the last 2 s stay
constexpr std::uint64_t settle_frames = 30;

// The smallest rung of the size ladder that is at least `pixels`.
int ladder(int pixels) {
    int rung = 8;
    while (rung < pixels && rung < largest_raster_side)
        rung = std::max(rung + 1, int(std::ceil(float(rung) * 1.1f)));
    return std::min(rung, largest_raster_side);
}

// Rasters are large blocks. By default the C library keeps freed large
// blocks in its heaps (one per thread that made them), so the game would
// stay as large as the largest window it ever had; mapped each on its own,
// a raster's memory goes back to the system as soon as it is freed.
bool map_large_blocks_on_their_own() {
#if defined(__GLIBC__)
    return mallopt(M_MMAP_THRESHOLD, 256 << 10) == 1;
#else
    return false;
#endif
}
// Before main, so before the first rasters are made.
[[maybe_unused]] const bool large_blocks_mapped = map_large_blocks_on_their_own();

// Hands back to the system what the heaps hold free after rasters of
// another window size went.
void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assets, ReportOnce& report, Mode mode,
                           RasterDiskCache disk)
    : renderer_(renderer), assets_(std::move(assets)), report_(report), disk_(std::move(disk)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) native_format_ = info.texture_formats[0];
    if (mode == Mode::streaming) background_ = std::make_unique<RasterQueue>(assets_, native_format_, disk_);
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.picture) SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
    ++changes_;
    bytes_ = 0;
    resized_at_ = frame_;
    if (background_) background_->drop_waiting();
}

TextureCache::Key TextureCache::key_for(const std::string& image, int width, int height) {
    if (!is_svg(image)) return first_key(image, width);
    const bool changing = size_changing(image, width);
    // Rasterise to cover the shown size in both directions: the SVG keeps
    // its own shape and the quad it is drawn on stretches it.
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto aspect = svg_aspect_.find(image);
    // One pixel of rounding in the raster's own height is no reason to make it again.
    if (aspect != svg_aspect_.end())
        if (const int cover = int(std::ceil(float(height) * aspect->second)); cover > width + 1) width = cover;
    // However large it is shown, the raster stays within bounds on both
    // sides, and is stretched past them.
    if (aspect != svg_aspect_.end() && aspect->second < 1)
        width = std::min(width, int(float(largest_raster_side - 1) * aspect->second));
    return {image, raster_width(changing ? ladder(width) : width)};
}

Picture TextureCache::get(const std::string& image, int width, int height) {
    const Key key = key_for(image, width, height);
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.last_used = frame_;
        return found->second.picture;
    }
    if (background_ && !packed_.count(key)) {
        if (Picture near = nearest(key)) {
            background_->request(key);
            return near;
        }
        if (show_ready_) {
            request_later(key);
            left_out_ = true;
            return {};
        }
    }
    return insert(key, make_now(key));
}

Picture TextureCache::nearest(const Key& key) {
    Entry* best = nullptr;
    int best_gap = INT_MAX;
    for (auto it = entries_.lower_bound({key.first, INT_MIN}); it != entries_.end() && it->first.first == key.first; ++it)
        if (it->second.picture && std::abs(it->first.second - key.second) < best_gap) {
            best = &it->second;
            best_gap = std::abs(it->first.second - key.second);
        }
    if (!best) return {};
    best->last_used = frame_;
    return best->picture;
}

bool TextureCache::has_any(const std::string& image) const {
    const auto at = [&](const auto& map) {
        auto it = map.lower_bound({image, INT_MIN});
        return it != map.end() && it->first.first == image;
    };
    return at(entries_) || at(packed_);
}

std::optional<LoadedPicture> TextureCache::unpacked(const Key& key) {
    auto found = packed_.find(key);
    if (found == packed_.end()) return std::nullopt;
    found->second.last_used = frame_;
    LoadedPicture out;
    out.surface = found->second.raster->unpack();
    out.opaque = found->second.raster->opaque();
    if (!out.surface) return std::nullopt;
    return out;
}

LoadedPicture TextureCache::make_now(const Key& key) {
    if (auto from_store = unpacked(key)) return std::move(*from_store);
    LoadedPicture made = make_picture(assets_, key, native_format_, disk_);
    count(made, true);
    return made;
}

void TextureCache::count(const LoadedPicture& made, bool waited_for) {
    rasterised_ += made.rasterised;
    if (waited_for) on_the_spot_ += made.rasterised;
}

void TextureCache::take(const Key& key, LoadedPicture made, bool waited_for) {
    count(made, waited_for);
    if (!entries_.count(key)) {
        insert(key, std::move(made));
        return;
    }
    keep_packed(key, std::move(made.packed));
    if (made.surface) SDL_FreeSurface(made.surface);
}

void TextureCache::largest_first(std::vector<Request>& requests) {
    std::stable_sort(requests.begin(), requests.end(),
                     [](const Request& a, const Request& b) { return long(a.width) * a.height > long(b.width) * b.height; });
}

void TextureCache::prefetch(const std::vector<Request>& requests) {
    take_from_first_batch();
    const bool later = show_ready_;
    // Made in the background, the backdrop before what stands on it.
    std::vector<Request> largest;
    if (later) largest_first(largest = requests);
    std::vector<Key> missing;
    for (const Request& r : later ? largest : requests) {
        Key key = key_for(*r.image, r.width, r.height);
        if (entries_.count(key) || std::find(missing.begin(), missing.end(), key) != missing.end()) continue;
        // Drawn meanwhile from another raster, or unpacked when it is drawn.
        if ((background_ && nearest(key)) || packed_.count(key)) continue;
        missing.push_back(std::move(key));
    }
    if (later) {
        for (const Key& key : missing) request_later(key);
        return;
    }
    if (missing.size() < 2) return;  // get() makes a single one just as fast
    RasterBatch batch(assets_, std::move(missing), native_format_, disk_);
    adopt(batch);
}

void TextureCache::prefetch_later(const std::vector<Request>& requests) {
    if (!background_) return;
    for (const Request& r : requests)
        if (!has_any(*r.image)) background_->request(first_key(*r.image, r.width), true);
}

void TextureCache::adopt(RasterBatch& batch) {
    for (auto& [key, loaded] : batch.take()) take(key, std::move(loaded), true);
}

void TextureCache::adopt(std::unique_ptr<RasterBatch> batch) {
    first_batch_ = std::move(batch);
    take_from_first_batch();
}

void TextureCache::show_what_is_ready(bool on) {
    show_ready_ = on && background_;
    take_from_first_batch();
}

void TextureCache::take_from_first_batch() {
    if (!first_batch_) return;
    for (auto& [key, loaded] : show_ready_ ? first_batch_->take_finished() : first_batch_->take())
        take(key, std::move(loaded), !show_ready_);
    if (first_batch_->all_taken()) first_batch_.reset();
}

void TextureCache::request_later(const Key& key) {
    if (!first_batch_ || !first_batch_->holds(key)) background_->request(key);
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

void TextureCache::keep_packed(const Key& key, std::shared_ptr<const PackedRaster> raster) {
    if (!raster) return;
    auto [it, added] = packed_.try_emplace(key, Packed{std::move(raster), frame_});
    if (added) packed_bytes_ += it->second.raster->bytes();
}

Picture TextureCache::insert(const Key& key, LoadedPicture loaded) {
    Entry entry;
    entry.last_used = frame_;
    if (!loaded.problem.empty()) report_(key.first, loaded.problem);
    keep_packed(key, std::move(loaded.packed));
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
    ++changes_;
    return entries_.emplace(key, entry).first->second.picture;
}

void TextureCache::end_frame() {
    ++frame_;
    last_frame_whole_ = !left_out_;
    left_out_ = false;
    take_from_first_batch();
    if (background_)
        for (auto& [key, loaded] : background_->collect()) {
            // Made out of view it comes packed only, a fraction of a
            // texture's memory, and is unpacked when it comes into view.
            if (!loaded.surface && loaded.packed) {
                count(loaded, false);
                keep_packed(key, std::move(loaded.packed));
                continue;
            }
            take(key, std::move(loaded), false);
        }
    evict();
}

void TextureCache::evict() {
    const bool settled_at_new_size = resized_at_ && frame_ - *resized_at_ == keep_frames;
    if (!settled_at_new_size && bytes_ + packed_bytes_ <= budget_bytes) return;
    const std::size_t held = bytes_ + packed_bytes_;
    // A texture drawn counts as a use of its packed raster.
    for (auto& [key, packed] : packed_)
        if (auto entry = entries_.find(key); entry != entries_.end())
            packed.last_used = std::max(packed.last_used, entry->second.last_used);
    if (settled_at_new_size)
        // The rasters of earlier window sizes, not asked for since it changed.
        std::erase_if(packed_, [&](const auto& item) {
            if (item.second.last_used >= *resized_at_) return false;
            packed_bytes_ -= item.second.raster->bytes();
            return true;
        });
    // Past the budget the rasters least lately used go, textures drawn in
    // the last moments excepted.
    while (bytes_ + packed_bytes_ > budget_bytes) {
        auto texture = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.picture && frame_ - it->second.last_used > keep_frames &&
                (texture == entries_.end() || it->second.last_used < texture->second.last_used))
                texture = it;
        auto packed = std::min_element(packed_.begin(), packed_.end(),
                                       [](const auto& a, const auto& b) { return a.second.last_used < b.second.last_used; });
        const bool texture_first =
            texture != entries_.end() && (packed == packed_.end() || texture->second.last_used <= packed->second.last_used);
        if (texture_first) {
            bytes_ -= texture->second.bytes;
            SDL_DestroyTexture(texture->second.picture.texture);
            entries_.erase(texture);
            ++changes_;
        } else if (packed != packed_.end()) {
            packed_bytes_ -= packed->second.raster->bytes();
            packed_.erase(packed);
        } else {
            break;  // only what is on screen now is left
        }
    }
    // Only after rasters went: a window whose pictures on screen alone pass
    // the budget gets here every frame.
    if (bytes_ + packed_bytes_ < held) give_back_freed_memory();
}

}  // namespace engine::sdl
