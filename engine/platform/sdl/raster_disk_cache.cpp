#include "engine/platform/sdl/raster_disk_cache.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>
#include <xxhash.h>

#include "engine/assets/regular_file.hpp"

namespace engine::sdl {

namespace {

// Made anew whenever the packing or the file layout changes.
constexpr std::uint64_t layout_version = 2;
constexpr char magic[8] = {'C', 'C', 'K', 'E', 'P', 'T', '0', '2'};
// A packed raster of the largest size, every pixel a literal, and its head.
constexpr std::size_t max_file_bytes =
    std::size_t(largest_raster_side) * (largest_raster_side + largest_raster_side / 2) * 4 + 4096;
constexpr const char* partial_suffix = ".part";

// Before the packed raster: what it was made for, and a checksum of all
// that follows it.
struct FileHead {
    char magic[8];
    std::uint64_t key;
    std::uint64_t checksum;
};

// What a raster depends on, hashed: the layout, its width and pixel format
// and what identifies the picture's file.
std::uint64_t key_of(std::string_view picture, int width, Uint32 format) {
    struct {
        std::uint64_t version;
        std::int64_t width;
        std::uint64_t format;
    } const asked{layout_version, width, format};
    XXH64_state_t* state = XXH64_createState();
    XXH64_reset(state, 0);
    XXH64_update(state, &asked, sizeof asked);
    XXH64_update(state, picture.data(), picture.size());
    const std::uint64_t key = XXH64_digest(state);
    XXH64_freeState(state);
    return key;
}

std::uint64_t checksum_of(std::string_view bytes) { return XXH64(bytes.data(), bytes.size(), layout_version); }

std::string file_name(std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(key));
    return name;
}

// "<name>.<process id>-<count>.part": no two writers, in this process or
// another, ever share one.
std::filesystem::path partial_for(const std::filesystem::path& file) {
    static std::atomic<unsigned long> count{0};
    return file.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(count++) + partial_suffix;
}

// The process that writes a partial file, read from its name, or 0.
pid_t writer_of(const std::string& name) {
    if (!name.ends_with(partial_suffix)) return 0;
    const std::string_view stem(name.data(), name.size() - std::strlen(partial_suffix));
    const std::size_t dot = stem.rfind('.'), dash = stem.rfind('-');
    if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot) return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(stem.data() + dot + 1, stem.data() + dash, pid);
    return error == std::errc() && end == stem.data() + dash ? pid : 0;
}

bool still_running(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH); }

bool write_whole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out.write(bytes.data(), std::streamsize(bytes.size())) && out.flush();
}

}  // namespace

std::optional<PackedRaster> RasterDiskCache::read(std::string_view picture, int width, Uint32 format) const {
    if (folder_.empty()) return std::nullopt;
    const std::uint64_t key = key_of(picture, width, format);
    const FileRead file = read_regular_file(folder_ / file_name(key), max_file_bytes);
    if (!file.ok() || file.bytes.size() < sizeof(FileHead)) return std::nullopt;
    FileHead head{};
    std::memcpy(&head, file.bytes.data(), sizeof head);
    const std::string_view packed = std::string_view(file.bytes).substr(sizeof head);
    if (std::memcmp(head.magic, magic, sizeof magic) != 0 || head.key != key || head.checksum != checksum_of(packed))
        return std::nullopt;
    auto raster = PackedRaster::from_bytes(packed);
    // SDL_image may round the width up by a pixel. Opaque rasters are kept
    // in the format asked for, the others as RGBA.
    const Uint32 expected_format = raster && raster->opaque() && format != SDL_PIXELFORMAT_UNKNOWN ? format : Uint32(SDL_PIXELFORMAT_RGBA32);
    if (!raster || raster->width() - width < 0 || raster->width() - width > 1 || raster->format() != expected_format) return std::nullopt;
    return raster;
}

void RasterDiskCache::write(std::string_view picture, int width, Uint32 format, const PackedRaster& raster) const {
    if (folder_.empty()) return;
    const std::uint64_t key = key_of(picture, width, format);
    const std::filesystem::path file = folder_ / file_name(key);
    const std::string packed = raster.to_bytes();
    FileHead head{};
    std::memcpy(head.magic, magic, sizeof magic);
    head.key = key;
    head.checksum = checksum_of(packed);
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    bytes += packed;

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path partial = partial_for(file);
    if (!write_whole(partial, bytes)) {
        std::filesystem::remove(partial, error);
        return;
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        // Something that is not a kept raster is in the way (a folder, a
        // FIFO): it goes, if it can, and the raster takes its place.
        std::filesystem::remove(file, error);
        std::filesystem::rename(partial, file, error);
    }
    if (error) {
        std::filesystem::remove(partial, error);
        return;
    }
    count_change();
}

void RasterDiskCache::trim(std::uintmax_t max_bytes) const {
    if (folder_.empty()) return;
    struct File {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t size;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code e;
        const std::uintmax_t size = it->file_size(e);
        if (e) continue;
        files.push_back({it->path(), it->last_write_time(e), size});
        total += size;
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
    for (const File& f : files) {
        if (total <= max_bytes) break;
        if (!std::filesystem::remove(f.path, error)) continue;
        total -= f.size;
        count_change();
    }
}

void RasterDiskCache::remove_stale_partials() const {
    if (folder_.empty()) return;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(partial_suffix) || still_running(writer_of(name))) continue;
        std::error_code e;
        if (std::filesystem::remove(it->path(), e)) count_change();
    }
}

}  // namespace engine::sdl
