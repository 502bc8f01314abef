#pragma once
// Packed rasters kept on disk between runs, so that the game's next start
// draws its first frame without rasterising its art again. A file is named
// after what its raster depends on (what identifies the picture's file, the
// raster's width and pixel format), so an edited picture simply misses the
// cache.
//
// Nothing read back is trusted: a file must be a regular one (a FIFO or a
// folder at its name is never waited for or read), its head must name the
// picture, width and format asked for, its size must be in bounds and its
// contents must match their checksum. Any error reading it, or any file
// that fails, counts as not kept: the picture is made again and the file
// replaced.
//
// Safe to use from several threads and processes at once: files are
// written whole under a temporary name no other writer shares (the
// process's id and a count), then renamed. The temporary files of a run
// killed while writing are removed by the next start.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/platform/sdl/packed_raster.hpp"

namespace engine::sdl {

class RasterDiskCache {
public:
    RasterDiskCache() = default;  // no folder: nothing is kept
    explicit RasterDiskCache(std::filesystem::path folder)
        : folder_(std::move(folder)), changes_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

    // picture: what identifies the picture's file, its bytes or anything
    // that changes whenever they do (see make_picture).
    std::optional<PackedRaster> read(std::string_view picture, int width, Uint32 format) const;
    void write(std::string_view picture, int width, Uint32 format, const PackedRaster& raster) const;
    // Removes the files written longest ago until the folder holds at most
    // max_bytes (the pictures of earlier window sizes and game versions).
    void trim(std::uintmax_t max_bytes) const;
    // Removes the temporary files of writers that are gone (a run killed
    // between writing a file and renaming it).
    void remove_stale_partials() const;
    // How many files this cache and its copies have put in or taken out of
    // the folder so far: one that mirrors the folder elsewhere (a web page's
    // IndexedDB) saves it again only when this has moved.
    std::uint64_t changes() const { return changes_ ? changes_->load() : 0; }

private:
    void count_change() const {
        if (changes_) ++*changes_;
    }

    std::filesystem::path folder_;
    // Shared by the copies the raster threads and caches hold.
    std::shared_ptr<std::atomic<std::uint64_t>> changes_;
};

}  // namespace engine::sdl
