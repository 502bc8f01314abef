/*
 * Packs a 32-bit surface row by row into runs and literal pixels, unpacks it again, and turns the
 * packed words into file bytes and back. No run or literal block crosses a row's end, and packing,
 * checking and unpacking all rely on that. Bytes from outside pass the head checks and then
 * well_formed before a raster is given out, because unpack itself checks no bounds.
 */
#include "engine/platform/sdl/packed_raster.hpp"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr std::uint32_t run_flag = 0x80000000u;
constexpr char magic[8] = {'C', 'C', 'R', 'A', 'S', 'T', 'R', '1'};

// Copied to and from bytes as it lies in memory: 8 + 4 * 4 + 8 = 32 bytes with no padding, so a
// change of field or order changes the file layout.
struct FileHead {
    char magic[8];
    std::uint32_t width, height, format, opaque;
    std::uint64_t words;
};
// Shorter runs are cheaper as plain pixels.
constexpr int shortest_run = 3;

const std::uint32_t* row_of(const SDL_Surface& s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch);
}

}  // namespace

// A row of six pixels A A A A B C becomes 0x80000004, A, 2, B, C: five words instead of six.
PackedRaster PackedRaster::pack(const SDL_Surface& surface, bool opaque) {
    PackedRaster p;
    p.width_ = surface.w;
    p.height_ = surface.h;
    p.format_ = surface.format->format;
    p.opaque_ = opaque;
    auto& out = p.words_;
    for (int y = 0; y < surface.h; ++y) {
        const std::uint32_t* row = row_of(surface, y);
        int x = 0, literal_start = 0;
        // Writes the pixels passed over since the last run as one block. It leaves literal_start
        // alone, so the caller moves it past the run that follows.
        const auto flush_literals = [&](int end) {
            if (end == literal_start) return;
            out.push_back(std::uint32_t(end - literal_start));
            out.insert(out.end(), row + literal_start, row + end);
        };
        while (x < surface.w) {
            int end = x + 1;
            while (end < surface.w && row[end] == row[x]) ++end;
            if (end - x >= shortest_run) {
                flush_literals(x);
                out.push_back(run_flag | std::uint32_t(end - x));
                out.push_back(row[x]);
                literal_start = end;
            }
            x = end;
        }
        // Literals still waiting must go out here, since literal_start begins again at 0 in the
        // next row.
        flush_literals(surface.w);
    }
    out.shrink_to_fit();
    return p;
}

std::string PackedRaster::to_bytes() const {
    FileHead head{};
    std::memcpy(head.magic, magic, sizeof magic);
    head.width = std::uint32_t(width_);
    head.height = std::uint32_t(height_);
    head.format = format_;
    head.opaque = opaque_;
    head.words = words_.size();
    std::string out(sizeof head + bytes(), '\0');
    std::memcpy(out.data(), &head, sizeof head);
    std::memcpy(out.data() + sizeof head, words_.data(), bytes());
    return out;
}

std::optional<PackedRaster> PackedRaster::from_bytes(std::string_view bytes) {
    FileHead head{};
    if (bytes.size() < sizeof head) return std::nullopt;
    std::memcpy(&head, bytes.data(), sizeof head);
    // The word count is matched against the bytes really present before the resize below, so a
    // false count cannot ask for a huge allocation. The sides are bounded before they are cast to
    // int.
    const bool sane = std::memcmp(head.magic, magic, sizeof magic) == 0 && head.width >= 1 && head.width <= largest_raster_side &&
                      head.height >= 1 && head.height <= largest_raster_side && SDL_BYTESPERPIXEL(head.format) == 4 &&
                      !SDL_ISPIXELFORMAT_FOURCC(head.format) && head.opaque <= 1 &&
                      head.words == (bytes.size() - sizeof head) / sizeof(std::uint32_t) &&
                      (bytes.size() - sizeof head) % sizeof(std::uint32_t) == 0;
    if (!sane) return std::nullopt;
    PackedRaster p;
    p.width_ = int(head.width);
    p.height_ = int(head.height);
    p.format_ = head.format;
    p.opaque_ = head.opaque == 1;
    p.words_.resize(std::size_t(head.words));
    std::memcpy(p.words_.data(), bytes.data() + sizeof head, p.bytes());
    if (!p.well_formed()) return std::nullopt;
    return p;
}

// Walks the headers just as unpack does, but without touching pixels.
bool PackedRaster::well_formed() const {
    std::size_t at = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_;) {
            if (at >= words_.size()) return false;
            const std::uint32_t head = words_[at++];
            const std::uint32_t count = head & ~run_flag;
            const std::size_t body = (head & run_flag) ? 1 : count;
            // With four of six pixels filled, a count of 3 fails because only 2 are left. `at`
            // never passes the size, so the subtraction cannot wrap.
            if (count == 0 || count > std::uint32_t(width_ - x) || words_.size() - at < body) return false;
            at += body;
            x += int(count);
        }
    // Words left over after the last row are refused as well.
    return at == words_.size();
}

// The caller owns the surface, and gets null if SDL cannot make it.
SDL_Surface* PackedRaster::unpack() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, format_);
    if (!s) return nullptr;
    const std::uint32_t* in = words_.data();
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
        for (int x = 0; x < width_;) {
            const std::uint32_t head = *in++;
            const int count = int(head & ~run_flag);
            if (head & run_flag) {
                std::fill_n(row + x, count, *in++);
            } else {
                std::copy_n(in, count, row + x);
                in += count;
            }
            x += count;
        }
    }
    return s;
}

}  // namespace engine::sdl
