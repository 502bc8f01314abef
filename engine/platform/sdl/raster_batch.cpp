#include "engine/platform/sdl/raster_batch.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string_view>

#include <sys/stat.h>

#include <SDL2/SDL_image.h>

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or later is needed to rasterise SVGs at the size they are shown"
#endif

#include "engine/assets/regular_file.hpp"
#include "engine/platform/sdl/background_threads.hpp"
#include "engine/platform/sdl/zeroed_sdl_memory.hpp"

namespace engine::sdl {

namespace {

// Before main, so before any thread allocates through SDL: SDL_image's SVG
// rasteriser then draws the same pixels on any thread, whatever the heap
// held (see zeroed_sdl_memory.hpp), and pictures go on being made several
// at a time.
[[maybe_unused]] const bool sdl_allocations_zeroed = (zero_sdl_allocations(), true);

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

}  // namespace

bool is_svg(const std::string& image) {
    return image.size() >= 4 && SDL_strcasecmp(image.c_str() + image.size() - 4, ".svg") == 0;
}

int raster_width(int width) { return std::clamp(width, 1, largest_raster_side - 1); }

PictureKey first_key(const std::string& image, int width) { return {image, is_svg(image) ? raster_width(width) : 0}; }

namespace {

// Far larger than any of the game's pictures; a bigger file is not one.
constexpr std::size_t max_picture_bytes = 32u << 20;

LoadedPicture unreadable(const std::filesystem::path& path, const std::string& problem) {
    LoadedPicture out;
    out.problem = "picture " + path.string() + (problem == "not found" ? " is missing" : " cannot be read: " + problem) +
                  "; it is not drawn";
    return out;
}

// The picture rasterised or unpacked from its file's bytes.
LoadedPicture decode_picture(const std::filesystem::path& path, const std::string& bytes, const PictureKey& key,
                             Uint32 native_format) {
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), int(bytes.size()))) {
        surface = is_svg(key.first) ? IMG_LoadSizedSVG_RW(file, key.second, 0) : IMG_Load_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        if (surface) SDL_FreeSurface(surface);
        return unreadable(path, IMG_GetError());
    }
    LoadedPicture out;
    out.surface = as_rgba(surface, out.opaque);
    if (out.surface && out.opaque && native_format != SDL_PIXELFORMAT_UNKNOWN)
        if (SDL_Surface* native = SDL_ConvertSurfaceFormat(out.surface, native_format, 0)) {
            SDL_FreeSurface(out.surface);
            out.surface = native;
        }
    return out;
}

}  // namespace

LoadedPicture load_picture(const std::filesystem::path& assets, const PictureKey& key, Uint32 native_format) {
    const std::filesystem::path path = assets / key.first;
    const engine::FileRead file = engine::read_regular_file(path, max_picture_bytes);
    if (!file.ok()) return unreadable(path, file.problem);
    return decode_picture(path, file.bytes, key, native_format);
}

namespace {

// What names an SVG's kept raster. On a desktop: the file's path, size,
// modification and change times and inode, read without reading the file,
// so that a start that finds its rasters kept reads no SVG. Any write to the
// file sets its change time to the present, which no tool can set back, so
// an edited file misses the cache. Read before the file itself: a file
// edited in between is kept under the older name, which no later start asks
// for. In a browser the files are made afresh at each visit, so only their
// bytes tell whether they changed.
std::optional<std::string> identity_of(const std::filesystem::path& path) {
#if defined(__EMSCRIPTEN__)
    (void)path;
    return std::nullopt;
#else
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const long long numbers[] = {status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
                                 status.st_ctim.tv_nsec, (long long)status.st_ino, (long long)status.st_dev};
    std::string identity = path.string();
    identity.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    return identity;
#endif
}

// The raster kept for the picture, unpacked unless only its packed copy is wanted.
std::optional<LoadedPicture> kept_raster(const RasterDiskCache& disk, std::string_view identity, const PictureKey& key,
                                         Uint32 native_format, bool packed_only) {
    auto kept = disk.read(identity, key.second, native_format);
    if (!kept) return std::nullopt;
    SDL_Surface* surface = packed_only ? nullptr : kept->unpack();
    if (!packed_only && !surface) return std::nullopt;
    LoadedPicture out;
    out.surface = surface;
    out.opaque = kept->opaque();
    out.packed = std::make_shared<const PackedRaster>(std::move(*kept));
    return out;
}

}  // namespace

std::string kept_identity(const std::filesystem::path& file) {
    if (auto identity = identity_of(file)) return *identity;
    return engine::read_regular_file(file, max_picture_bytes).bytes;
}

LoadedPicture make_picture(const std::filesystem::path& assets, const PictureKey& key, Uint32 native_format,
                           const RasterDiskCache& disk, bool packed_only) {
    const std::filesystem::path path = assets / key.first;
    // A PNG is read from its file again as fast as it is unpacked.
    const bool svg = is_svg(key.first);
    const std::optional<std::string> identity = svg ? identity_of(path) : std::nullopt;
    if (identity)
        if (auto kept = kept_raster(disk, *identity, key, native_format, packed_only)) return std::move(*kept);
    const engine::FileRead file = engine::read_regular_file(path, max_picture_bytes);
    if (!file.ok()) return unreadable(path, file.problem);
    if (svg && !identity)
        if (auto kept = kept_raster(disk, file.bytes, key, native_format, packed_only)) return std::move(*kept);
    LoadedPicture out = decode_picture(path, file.bytes, key, native_format);
    out.rasterised = true;
    if (out.surface && svg && out.surface->format->BytesPerPixel == 4) {
        out.packed = std::make_shared<const PackedRaster>(PackedRaster::pack(*out.surface, out.opaque));
        disk.write(identity ? std::string_view(*identity) : std::string_view(file.bytes), key.second, native_format, *out.packed);
        if (packed_only) SDL_FreeSurface(std::exchange(out.surface, nullptr));
    }
    return out;
}

RasterBatch::RasterBatch(std::filesystem::path assets, std::vector<PictureKey> keys, Uint32 native_format, RasterDiskCache disk,
                         bool threaded)
    : assets_(std::move(assets)),
      native_format_(native_format),
      disk_(std::move(disk)),
      threaded_(threaded),
      keys_(std::move(keys)),
      loaded_(keys_.size()),
      finished_(std::make_unique<std::atomic<bool>[]>(keys_.size())),
      taken_(keys_.size(), false),
      untaken_(keys_.size()) {
    IMG_Init(IMG_INIT_PNG);  // here, not lazily on a worker thread
    if (!threaded) return;
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    const std::size_t count = std::min<std::size_t>(usable_cores(), keys_.size());
    for (std::size_t t = 0; t < count; ++t)
        threads_.emplace_back([this, next] {
            run_behind_the_frames();
            for (std::size_t i = (*next)++; i < keys_.size(); i = (*next)++) {
                loaded_[i] = make_picture(assets_, keys_[i], native_format_, disk_);
                finished_[i].store(true, std::memory_order_release);
            }
        });
}

RasterBatch::~RasterBatch() {
    join();
    for (auto& l : loaded_)
        if (l.surface) SDL_FreeSurface(l.surface);
}

void RasterBatch::join() {
    for (auto& t : threads_) t.join();
    threads_.clear();
}

void RasterBatch::hand_over(std::size_t i, std::vector<std::pair<PictureKey, LoadedPicture>>& out) {
    out.emplace_back(keys_[i], threaded_ ? std::exchange(loaded_[i], {}) : make_picture(assets_, keys_[i], native_format_, disk_));
    taken_[i] = true;
    --untaken_;
}

std::vector<std::pair<PictureKey, LoadedPicture>> RasterBatch::take() {
    join();
    std::vector<std::pair<PictureKey, LoadedPicture>> out;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!taken_[i]) hand_over(i, out);
    return out;
}

std::vector<std::pair<PictureKey, LoadedPicture>> RasterBatch::take_finished() {
    std::vector<std::pair<PictureKey, LoadedPicture>> out;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!taken_[i] && (!threaded_ || finished_[i].load(std::memory_order_acquire))) {
            hand_over(i, out);
            if (!threaded_) break;
        }
    return out;
}

bool RasterBatch::holds(const PictureKey& key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!taken_[i] && keys_[i] == key) return true;
    return false;
}

}  // namespace engine::sdl
