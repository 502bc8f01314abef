#include "game/input/set_down.hpp"

#include "engine/engine.hpp"
#include "game/input/drag.hpp"

namespace game {

void set_down(engine::GameObject& object, const engine::Vec3& local_position) {
    if (auto* drag = object.try_get<Drag>()) object.engine().destroy(*drag);
    object.set_local_position(local_position);
}

}  // namespace game
