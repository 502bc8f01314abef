#include "engine/platform/sdl/raster_disk_cache.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

namespace engine::sdl {

namespace {

// Made anew whenever the packing or the file layout changes.
constexpr std::uint64_t layout_version = 1;

std::optional<std::string> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// 64-bit FNV-1a.
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    void add(const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) value = (value ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& number) { add(&number, sizeof number); }
};

}  // namespace

std::optional<std::filesystem::path> RasterDiskCache::file_for(const std::filesystem::path& picture, int width,
                                                                 Uint32 format) const {
    if (folder_.empty()) return std::nullopt;
    const auto bytes = file_bytes(picture);
    if (!bytes) return std::nullopt;
    Hash hash;
    hash.add(layout_version);
    hash.add(width);
    hash.add(format);
    hash.add(bytes->data(), bytes->size());
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(hash.value));
    return folder_ / name;
}

std::optional<PackedRaster> RasterDiskCache::read(const std::filesystem::path& picture, int width, Uint32 format) const {
    const auto file = file_for(picture, width, format);
    if (!file) return std::nullopt;
    const auto bytes = file_bytes(*file);
    if (!bytes) return std::nullopt;
    return PackedRaster::from_bytes(*bytes);
}

void RasterDiskCache::write(const std::filesystem::path& picture, int width, Uint32 format, const PackedRaster& raster) const {
    const auto file = file_for(picture, width, format);
    if (!file) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path partial =
        file->string() + "." + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const std::string bytes = raster.to_bytes();
        if (!out.write(bytes.data(), std::streamsize(bytes.size()))) {
            out.close();
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, *file, error);
    if (error) std::filesystem::remove(partial, error);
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
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code e;
        const std::uintmax_t size = entry.file_size(e);
        if (e) continue;
        files.push_back({entry.path(), entry.last_write_time(e), size});
        total += size;
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
    for (const File& f : files) {
        if (total <= max_bytes) break;
        if (std::filesystem::remove(f.path, error)) total -= f.size;
    }
}

}  // namespace engine::sdl
