#pragma once
// The game's picture inside a window of any shape: the largest rectangle of
// the picture's shape (engine/core/picture.hpp) that fits, centred, with
// bars on the other sides. Never stretched. The engine sees the fixed
// logical screen whatever the window's size or pixel density.
#include "engine/core/picture.hpp"

namespace engine::sdl {

struct Viewport {
    int x = 0, y = 0, w = picture_width, h = picture_height;  // output pixels, y down
    // Output pixels per logical pixel.
    float scale() const { return float(h) / float(picture_height); }
};

Viewport letterbox(int output_width, int output_height);
// The frame whose middle square is a size x size picture: its sides
// reach past the picture, so the camera's height spans the picture's.
Viewport square_view(int size);

// A point in output pixels (y down) to the logical screen (y up). Points in
// the bars map outside 0..1280 x 0..720.
Vec2 to_logical(const Viewport& viewport, float x, float y);

}  // namespace engine::sdl
