// A browser build keeps no rasters on disk between visits (the browser
// caches the page itself), so its cache keeps nothing.
#include "engine/platform/sdl/raster_disk_cache.hpp"

namespace engine::sdl {

std::optional<PackedRaster> RasterDiskCache::read(std::string_view, int, Uint32) const { return std::nullopt; }
void RasterDiskCache::write(std::string_view, int, Uint32, const PackedRaster&) const {}
void RasterDiskCache::trim(std::uintmax_t) const {}
void RasterDiskCache::remove_stale_partials() const {}

}  // namespace engine::sdl
