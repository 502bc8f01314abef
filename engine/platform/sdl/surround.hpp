#pragma once
// What lies round the 16:9 frame in a window of another shape. Up to the
// shape of a 21:9 window (wider) or a 4:3 one (taller) the bands beside the
// frame show the scene's backdrop mirrored; past that reach the rest of the
// window is filled with plain colours. A window of exactly 16:9 has neither.
#include <SDL2/SDL.h>

#include "engine/platform/sdl/letterbox.hpp"

namespace engine::sdl {

struct Surround {
    struct Sides {
        SDL_Rect left{}, right{}, top{}, bottom{};
    };
    Sides bands;   // between the frame and the reach: the mirrored backdrop
    Sides beyond;  // between the reach and the window's edges: plain colours
};

// The widest and the tallest windows whose surround is the mirrored backdrop
// all the way, as width : height.
constexpr int widest_width = 21, widest_height = 9;
constexpr int tallest_width = 4, tallest_height = 3;

// For the frame `frame` in an output of width x height pixels.
Surround surround_of(const Viewport& frame, int width, int height);

}  // namespace engine::sdl
