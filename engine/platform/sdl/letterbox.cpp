/*
 * Fits the game's 1280 x 720 picture into an output or around a square, and maps output points
 * back to logical ones. The 64-bit products keep large sizes from overflowing.
 */
#include "engine/platform/sdl/letterbox.hpp"

#include <algorithm>
#include <cstdint>

namespace engine::sdl {

Viewport letterbox(int output_width, int output_height) {
    const int width = std::max(output_width, 1), height = std::max(output_height, 1);
    Viewport v;
    // Integer maths so that the frame has the picture's shape to the pixel where it can be.
    if (std::int64_t(width) * picture_height > std::int64_t(height) * picture_width) {
        v.h = height;
        v.w = std::max(1, int(std::int64_t(height) * picture_width / picture_height));
    } else {
        v.w = width;
        v.h = std::max(1, int(std::int64_t(width) * picture_height / picture_width));
    }
    v.x = (width - v.w) / 2;
    v.y = (height - v.h) / 2;
    return v;
}

Viewport square_view(int size) {
    Viewport v;
    v.h = std::max(size, 1);
    v.w = int(std::int64_t(v.h) * picture_width / picture_height);
    // Negative for a wide picture: size 720 gives a width of 1280 and x of -280.
    v.x = (v.h - v.w) / 2;
    v.y = 0;
    return v;
}

Vec2 to_logical(const Viewport& viewport, float x, float y) {
    const float s = viewport.scale();
    return {(x - float(viewport.x)) / s, float(picture_height) - (y - float(viewport.y)) / s};
}

}  // namespace engine::sdl
