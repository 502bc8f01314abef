#pragma once
// The game's 16:9 frame inside a window of any shape: the largest 16:9
// rectangle that fits, centred, with bars on the other sides. Never stretched.
// The engine sees a fixed logical screen of 1280x720 with the origin at the
// bottom left and y up, whatever the window's size or pixel density.
#include "engine/core/math.hpp"

namespace engine::sdl {

constexpr int logical_width = 1280;
constexpr int logical_height = 720;

struct Viewport {
    int x = 0, y = 0, w = logical_width, h = logical_height;  // output pixels, y down
    // Output pixels per logical pixel.
    float scale() const { return float(h) / float(logical_height); }
};

Viewport letterbox(int output_width, int output_height);

// A point in output pixels (y down) to the logical screen (y up). Points in
// the bars map outside 0..1280 x 0..720.
Vec2 to_logical(const Viewport& viewport, float x, float y);

}  // namespace engine::sdl
