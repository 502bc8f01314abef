#pragma once
// Textures of the game's pictures. An SVG is rasterised at the size it is
// shown on screen, to the pixel, so that it can be copied one to one. While
// its size keeps changing (a pulse, a grow) it is rasterised at the next of
// a ladder of sizes about 10 % apart instead, so that the animation reuses a
// few rasters rather than making one per frame; once the size has held for
// half a second it gets an exact raster again. A PNG is loaded once at its
// own size.
//
// Every SVG raster is also kept packed (packed_raster.hpp), across scene
// loads, so that a scene entered again needs no rasterising; a window also
// keeps them on disk for its next start. clear() drops the textures when
// the window changes size, and once the new size has held for a moment the
// packed rasters of the old one go too, so that memory follows the window.
// Past a budget (textures and packed rasters together) the rasters least
// lately used are freed, except textures drawn in the last moments.
//
// A window streams its pictures: a picture not yet made at the size it is
// asked for is drawn from a raster of another size while the exact one is
// made in the background, and pictures of objects not yet in view are made
// in the background too, kept packed until they come into view. Only a
// picture with no raster at all is made on the spot. Screenshots and tests ask for exact pictures, always made when
// asked for, so that what they draw does not depend on timing.
//
// A window may also show what is ready: then no picture is made on the
// spot at all. One with no raster yet is left out of the frame (whole or
// not at all, never half drawn) and made in the background, the largest
// first, as are the pictures of a batch made before the window opened,
// taken as each is finished; a frame that left nothing out is whole.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/raster_batch.hpp"
#include "engine/platform/sdl/raster_queue.hpp"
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
    enum class Mode { exact, streaming };

    TextureCache(SDL_Renderer* renderer, std::filesystem::path assets, ReportOnce& report, Mode mode = Mode::exact,
                 RasterDiskCache disk = {});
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
    // Makes every requested picture that has no raster yet, several at a
    // time on worker threads: the first frame of a scene has them all to
    // make, and one after the other they would hold it up.
    void prefetch(const std::vector<Request>& requests);
    // Sorts the largest first, keeping the order of equal ones.
    static void largest_first(std::vector<Request>& requests);
    // Pictures that are not drawn yet (out of view): made in the background
    // when streaming, else left until they are asked for.
    void prefetch_later(const std::vector<Request>& requests);
    // Takes pictures made before this cache (the first scene's, made while
    // the window opened); pictures it has already are kept.
    void adopt(RasterBatch& batch);
    // The same, but while showing what is ready the batch is kept and its
    // pictures are taken as they are finished.
    void adopt(std::unique_ptr<RasterBatch> batch);
    // Streaming only: leaves out of the frame what is not ready instead of
    // making it on the spot. Turned off, every picture is made when asked
    // for again, the batch's waited for.
    void show_what_is_ready(bool on);
    // Whether the last frame drew every picture it asked for.
    bool last_frame_whole() const { return last_frame_whole_; }
    // Drops every texture (the window changed size); the packed rasters not
    // asked for again go once the new size has held for a moment.
    void clear();
    // Called once per drawn frame: takes what the background has made, ages
    // the rasters and frees old ones when over budget.
    void end_frame();

    std::size_t bytes() const { return bytes_; }
    std::size_t packed_bytes() const { return packed_bytes_; }
    // Pictures rasterised from their files so far (not unpacked), and of
    // those the ones a frame waited for (not made in the background).
    std::size_t rasterised() const { return rasterised_; }
    std::size_t rasterised_on_the_spot() const { return on_the_spot_; }
    // Counts every texture made or freed: unchanged, every picture asked for
    // again at the same size is the same texture as before.
    std::uint64_t changes() const { return changes_; }

private:
    struct Entry {
        Picture picture;
        std::size_t bytes = 0;
        std::uint64_t last_used = 0;
    };
    struct Packed {
        std::shared_ptr<const PackedRaster> raster;
        std::uint64_t last_used = 0;
    };
    using Key = PictureKey;

    Key key_for(const std::string& image, int width, int height);
    // Another raster of the same picture, the nearest in width, or none.
    Picture nearest(const Key& key);
    bool has_any(const std::string& image) const;
    // Made now: unpacked when it is packed, else rasterised.
    LoadedPicture make_now(const Key& key);
    std::optional<LoadedPicture> unpacked(const Key& key);
    // Counts a picture made (waited_for: a frame waited for it).
    void count(const LoadedPicture& made, bool waited_for);
    // A picture made by a batch or the background: inserted, unless a
    // texture of it is there already (then only its packed copy is kept).
    void take(const Key& key, LoadedPicture made, bool waited_for);
    Picture insert(const Key& key, LoadedPicture loaded);
    void keep_packed(const Key& key, std::shared_ptr<const PackedRaster> raster);
    // Takes what the kept batch has finished, or, no longer showing what is
    // ready, waits for the rest of it.
    void take_from_first_batch();
    // Made in the background, unless the kept batch makes it already.
    void request_later(const Key& key);
    void evict();

    SDL_Renderer* renderer_;
    Uint32 native_format_ = SDL_PIXELFORMAT_UNKNOWN;
    std::filesystem::path assets_;
    ReportOnce& report_;
    RasterDiskCache disk_;
    std::unique_ptr<RasterQueue> background_;  // streaming only
    std::unique_ptr<RasterBatch> first_batch_;   // kept while showing what is ready
    bool show_ready_ = false;
    bool left_out_ = false;  // this frame left a picture out
    bool last_frame_whole_ = true;
    std::map<Key, Entry> entries_;
    std::map<Key, Packed> packed_;
    struct ShownSize {
        int width = 0;
        std::uint64_t since = 0;  // frame the width last changed
        bool changing = false;
    };
    // Tracks the width each SVG is asked for; true while it keeps changing.
    bool size_changing(const std::string& image, int width);

    std::unordered_map<std::string, float> svg_aspect_;  // width / height of each SVG
    std::unordered_map<std::string, ShownSize> shown_;
    std::size_t bytes_ = 0, packed_bytes_ = 0, rasterised_ = 0, on_the_spot_ = 0;
    std::uint64_t frame_ = 0;
    std::optional<std::uint64_t> resized_at_;  // frame of the last clear()
    std::uint64_t changes_ = 0;
};

}  // namespace engine::sdl
