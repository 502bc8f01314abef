#pragma once
// Reading and rasterising pictures, which needs no renderer and so runs on
// worker threads: a batch of them is made several at a time. The app starts
// the first scene's batch before the window opens, so that the slow parts
// of starting (making the window, rasterising the art) overlap. Without
// threads (a browser build without them) a batch is made when it is taken.
// The pictures are made in the order given.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/packed_raster.hpp"
#include "engine/platform/sdl/raster_disk_cache.hpp"
#include "engine/platform/sdl/threads.hpp"

namespace engine::sdl {

using PictureKey = std::pair<std::string, int>;  // asset path, raster width (0: a PNG's own size)

struct LoadedPicture {
    SDL_Surface* surface = nullptr;  // owned by whoever takes it
    bool opaque = false;
    std::string problem;             // why there is no surface
    std::shared_ptr<const PackedRaster> packed;  // the same pixels kept small, when made by make_picture
    bool rasterised = false;         // made from its file, not read back from the disk cache
};

bool is_svg(const std::string& image);
// The width an SVG is rasterised at to be shown `width` pixels wide: never
// past the largest raster (SDL_image may add a pixel), and stretched beyond.
int raster_width(int width);
// The key of a picture the first time it is asked for at a size.
PictureKey first_key(const std::string& image, int width);
// Safe on any thread. Opaque pictures are converted to native_format when
// it is known, so that copying them needs no conversion.
LoadedPicture load_picture(const std::filesystem::path& assets, const PictureKey& key, Uint32 native_format);
// What the disk cache names a picture file's raster by: on a desktop its
// path, size, times and inode, so that a raster is found without reading the
// file; in a browser its bytes.
std::string kept_identity(const std::filesystem::path& file);
// An SVG's raster read back from the disk cache, else load_picture, with a
// packed copy of an SVG's raster for the caches (written to the disk cache).
// Packed only: an SVG comes without its surface (a picture not shown yet,
// kept small until it is).
LoadedPicture make_picture(const std::filesystem::path& assets, const PictureKey& key, Uint32 native_format,
                           const RasterDiskCache& disk = {}, bool packed_only = false);

class RasterBatch {
public:
    // Starts at once, on as many threads as there are cores to run on (see
    // background_threads.hpp).
    RasterBatch(std::filesystem::path assets, std::vector<PictureKey> keys, Uint32 native_format = SDL_PIXELFORMAT_ARGB8888,
                RasterDiskCache disk = {}, bool threaded = threads_available);
    ~RasterBatch();
    RasterBatch(const RasterBatch&) = delete;
    RasterBatch& operator=(const RasterBatch&) = delete;

    // Waits for the batch and hands over every picture not taken yet, with
    // its key.
    std::vector<std::pair<PictureKey, LoadedPicture>> take();
    // Hands over the pictures finished so far, without waiting (without
    // threads: makes the next one), so that frames can show them as they
    // come.
    std::vector<std::pair<PictureKey, LoadedPicture>> take_finished();
    // Whether the picture is in the batch and not taken yet.
    bool holds(const PictureKey& key) const;
    bool all_taken() const { return untaken_ == 0; }

private:
    void join();
    void hand_over(std::size_t i, std::vector<std::pair<PictureKey, LoadedPicture>>& out);

    std::filesystem::path assets_;
    Uint32 native_format_;
    RasterDiskCache disk_;
    bool threaded_;
    std::vector<PictureKey> keys_;
    std::vector<LoadedPicture> loaded_;
    // Per picture: made (set by the thread that made it), and handed over.
    std::unique_ptr<std::atomic<bool>[]> finished_;
    std::vector<bool> taken_;
    std::size_t untaken_;
    std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
