#pragma once
// A zone that accepts a dragged object while the finger still holds it takes
// its generic drag script away (the first one it carries) and puts it down at
// a fixed place, so it stops following the finger at once and never snaps home.
#include "engine/scene/game_object.hpp"

namespace game {

// An object without a drag script is put down all the same.
void set_down(engine::GameObject& object, const engine::Vec3& local_position);

}  // namespace game
