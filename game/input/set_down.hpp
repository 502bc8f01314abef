#pragma once
// A zone that accepts a dragged object while the finger still holds it takes
// its generic drag script away (the first one it carries) and puts it down at
// a fixed place, so it stops following the finger at once and never snaps home.
#include "engine/scene/game_object.hpp"

namespace game {

// An object that carries no drag script is not being dragged by the child (a
// button's collider, an object carried by a tween): it is left alone and the
// result is false.
bool set_down(engine::GameObject& object, const engine::Vec3& local_position);

}  // namespace game
