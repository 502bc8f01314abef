#pragma once
// A raster kept small in memory: the game's flat art is mostly long runs of
// one colour, which a run-length code keeps at a fraction of the picture's
// size. Unpacking takes a millisecond or two where rasterising the SVG
// again takes ten or more, so a scene entered again shows at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>

namespace engine::sdl {

// No raster is made, or read back, larger than this on either side: 64 MB
// unpacked, and more than any screen's width.
constexpr int largest_raster_side = 4096;

class PackedRaster {
public:
    // Any 32-bit surface; safe on any thread.
    static PackedRaster pack(const SDL_Surface& surface, bool opaque);
    // A new surface of the same size, pixel format and pixels.
    SDL_Surface* unpack() const;

    int width() const { return width_; }
    int height() const { return height_; }
    Uint32 format() const { return format_; }
    bool opaque() const { return opaque_; }
    std::size_t bytes() const { return words_.size() * sizeof(std::uint32_t); }

    // As a file's bytes, for this machine only (native byte order), and
    // back. Bytes that are not a whole, well-formed raster give nothing.
    std::string to_bytes() const;
    static std::optional<PackedRaster> from_bytes(std::string_view bytes);

private:
    // Every row's headers add up to its width without running past the end.
    bool well_formed() const;

    int width_ = 0, height_ = 0;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
    bool opaque_ = false;
    // Row by row: a header word, then pixels. A header with the top bit set
    // is a run (one pixel repeated, length in the other bits), else that
    // many pixels follow as they are.
    std::vector<std::uint32_t> words_;
};

}  // namespace engine::sdl
