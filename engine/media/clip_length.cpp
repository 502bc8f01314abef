#include "engine/media/clip_length.hpp"

#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// The little-endian 32-bit number at `at`.
std::uint32_t le32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

bool read(std::ifstream& file, unsigned char* into, std::streamsize count) {
    return bool(file.read(reinterpret_cast<char*>(into), count));
}

}  // namespace

// RIFF/WAVE: a 12-byte header, then chunks of an 8-byte head (a tag and a
// size) and an even-padded body. "fmt " gives the bytes per second (at byte
// 8 of its body), "data" the number of bytes of sound.
std::optional<double> wav_seconds(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char riff[12];
    if (!read(file, riff, 12) || std::string(riff, riff + 4) != "RIFF" || std::string(riff + 8, riff + 12) != "WAVE")
        return std::nullopt;

    std::uint32_t bytes_per_second = 0;
    unsigned char head[8];
    while (read(file, head, 8)) {
        const std::string tag(head, head + 4);
        const std::uint32_t size = le32(head + 4);
        if (tag == "data") {
            if (bytes_per_second == 0) return std::nullopt;
            return double(size) / double(bytes_per_second);
        }
        std::streamoff skip = std::streamoff(size) + (size & 1);
        if (tag == "fmt ") {
            unsigned char fmt[12];
            if (size < 16 || !read(file, fmt, 12)) return std::nullopt;
            bytes_per_second = le32(fmt + 8);
            skip -= 12;
        }
        file.seekg(skip, std::ios::cur);
    }
    return std::nullopt;
}

std::optional<double> ClipLengths::seconds(const std::string& clip) {
    auto found = known_.find(clip);
    if (found == known_.end()) found = known_.emplace(clip, wav_seconds(assets_ / clip)).first;
    return found->second;
}

}  // namespace engine
