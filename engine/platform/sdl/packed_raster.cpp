#include "engine/platform/sdl/packed_raster.hpp"

#include <algorithm>

namespace engine::sdl {

namespace {

constexpr std::uint32_t run_flag = 0x80000000u;
// Shorter runs are cheaper as plain pixels.
constexpr int shortest_run = 3;

const std::uint32_t* row_of(const SDL_Surface& s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch);
}

}  // namespace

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
        flush_literals(surface.w);
    }
    out.shrink_to_fit();
    return p;
}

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
