#include "engine/media/clip_length.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/assets/asset_file.hpp"
#include "engine/assets/regular_file.hpp"

namespace engine {

namespace {

// The little-endian 32-bit number at `at`.
std::uint32_t le32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

// The little-endian 64-bit number at `at`.
std::uint64_t le64(const unsigned char* at) { return std::uint64_t(le32(at)) | std::uint64_t(le32(at + 4)) << 32; }

// Far larger than any of the game's sounds; a bigger file is not one.
constexpr std::size_t max_clip_bytes = 64u << 20;

// The file's bytes, or none when it is not a regular file that can be read.
std::optional<std::string> bytes_of(const std::filesystem::path& path) {
    FileRead file = read_regular_file(path, max_clip_bytes);
    if (!file.ok()) return std::nullopt;
    return std::move(file.bytes);
}

}  // namespace

// RIFF/WAVE: a 12-byte header, then chunks of an 8-byte head (a tag and a
// size) and an even-padded body. "fmt " gives the bytes per second (at byte
// 8 of its body), "data" the number of bytes of sound.
std::optional<double> wav_seconds(const std::filesystem::path& path) {
    const auto file = bytes_of(path);
    if (!file) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->data());
    const std::size_t size = file->size();
    if (size < 12 || file->compare(0, 4, "RIFF") != 0 || file->compare(8, 4, "WAVE") != 0) return std::nullopt;

    std::uint32_t bytes_per_second = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::string_view tag(file->data() + at, 4);
        const std::uint32_t length = le32(bytes + at + 4);
        if (tag == "data") {
            if (bytes_per_second == 0) return std::nullopt;
            return double(length) / double(bytes_per_second);
        }
        if (tag == "fmt ") {
            if (length < 16 || at + 8 + 12 > size) return std::nullopt;
            bytes_per_second = le32(bytes + at + 8 + 8);
        }
        at += 8 + std::size_t(length) + (length & 1);
    }
    return std::nullopt;
}

// Ogg: pages that start "OggS", with the sample position reached at the end
// of the page at byte 6 and the first packet at byte 27 + the segment count.
// The first packet is Vorbis's identification header: "\x01vorbis", then
// the version (4 bytes), the channels (1) and the sample rate (4).
std::optional<double> ogg_vorbis_seconds(const std::filesystem::path& path) {
    const auto file = bytes_of(path);
    if (!file) return std::nullopt;
    const std::basic_string_view<unsigned char> bytes(reinterpret_cast<const unsigned char*>(file->data()), file->size());
    constexpr std::string_view page_start = "OggS", vorbis = "\x01vorbis";
    auto text_at = [&](std::size_t at, std::string_view what) {
        return at + what.size() <= bytes.size() && std::equal(what.begin(), what.end(), bytes.begin() + std::ptrdiff_t(at));
    };
    if (bytes.size() < 28 || !text_at(0, page_start)) return std::nullopt;
    const std::size_t header = 27 + bytes[26];
    if (!text_at(header, vorbis) || header + 16 > bytes.size()) return std::nullopt;
    const std::uint32_t rate = le32(&bytes[header + 12]);

    const auto last_page = std::find_end(bytes.begin(), bytes.end(), page_start.begin(), page_start.end());
    const std::size_t last = std::size_t(last_page - bytes.begin());
    if (rate == 0 || last + 14 > bytes.size()) return std::nullopt;
    return double(le64(&bytes[last + 6])) / double(rate);
}

std::optional<double> ClipLengths::seconds(const std::string& clip) {
    auto found = known_.find(clip);
    if (found == known_.end()) {
        const std::filesystem::path file = asset_file(assets_, clip);
        found = known_.emplace(clip, file.extension() == ".ogg" ? ogg_vorbis_seconds(file) : wav_seconds(file)).first;
    }
    return found->second;
}

}  // namespace engine
