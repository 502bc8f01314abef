#pragma once
// The shape of the game's picture, in this one place. The scenes are drawn
// for a 16:9 picture, which the engine sees as a logical screen of 1280x720
// pixels with the origin at the bottom left and y up, whatever the window.
// The camera's view, the touchable area, the letterbox and the drawer all
// take the shape from here.
#include "engine/core/math.hpp"

namespace engine {

constexpr int picture_width = 1280;
constexpr int picture_height = 720;
constexpr float picture_aspect = float(picture_width) / float(picture_height);
constexpr Vec2 picture_size{float(picture_width), float(picture_height)};

}  // namespace engine
