#include "engine/platform/sdl/surround.hpp"

#include <algorithm>
#include <cstdint>

namespace engine::sdl {

Surround surround_of(const Viewport& frame, int width, int height) {
    // The reach: as wide as a 21:9 window or as tall as a 4:3 one with the
    // same frame, centred on the frame, never past the window.
    const int reach_w = std::min(width, int(std::int64_t(frame.h) * widest_width / widest_height));
    const int reach_h = std::min(height, int(std::int64_t(frame.w) * tallest_height / tallest_width));
    const int reach_x = frame.x + (frame.w - std::max(reach_w, frame.w)) / 2;
    const int reach_y = frame.y + (frame.h - std::max(reach_h, frame.h)) / 2;
    const int reach_right = reach_x + std::max(reach_w, frame.w), reach_bottom = reach_y + std::max(reach_h, frame.h);
    const int frame_right = frame.x + frame.w, frame_bottom = frame.y + frame.h;

    Surround s;
    s.bands.left = {reach_x, frame.y, frame.x - reach_x, frame.h};
    s.bands.right = {frame_right, frame.y, reach_right - frame_right, frame.h};
    s.bands.top = {frame.x, reach_y, frame.w, frame.y - reach_y};
    s.bands.bottom = {frame.x, frame_bottom, frame.w, reach_bottom - frame_bottom};
    s.beyond.left = {0, 0, reach_x, height};
    s.beyond.right = {reach_right, 0, width - reach_right, height};
    s.beyond.top = {reach_x, 0, reach_right - reach_x, reach_y};
    s.beyond.bottom = {reach_x, reach_bottom, reach_right - reach_x, height - reach_bottom};
    return s;
}

}  // namespace engine::sdl
