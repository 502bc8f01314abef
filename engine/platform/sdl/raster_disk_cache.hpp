#pragma once
// Packed rasters kept on disk between runs, so that the game's next start
// draws its first frame without rasterising its art again. A file is named
// after what its raster depends on (the picture file's bytes, the raster's
// width and pixel format), so an edited picture simply misses the cache. A
// file that is cut short or damaged is ignored and made again. Safe to use
// from several threads at once: files are written whole under a temporary
// name and then renamed.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/platform/sdl/packed_raster.hpp"

namespace engine::sdl {

class RasterDiskCache {
public:
    RasterDiskCache() = default;  // no folder: nothing is kept
    explicit RasterDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<PackedRaster> read(const std::filesystem::path& picture, int width, Uint32 format) const;
    void write(const std::filesystem::path& picture, int width, Uint32 format, const PackedRaster& raster) const;
    // Removes the files written longest ago until the folder holds at most
    // max_bytes (the pictures of earlier window sizes and game versions).
    void trim(std::uintmax_t max_bytes) const;

private:
    std::optional<std::filesystem::path> file_for(const std::filesystem::path& picture, int width, Uint32 format) const;

    std::filesystem::path folder_;
};

}  // namespace engine::sdl
