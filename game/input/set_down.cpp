/*
 * Looks up the object's `Drag` and, only if there is one, destroys it and then sets the local
 * position.
 */
#include "game/input/set_down.hpp"

#include "engine/engine.hpp"
#include "game/input/drag.hpp"

namespace game {

bool set_down(engine::GameObject& object, const engine::Vec3& local_position) {
    auto* drag = object.try_get<Drag>();
    if (!drag) return false;
    object.engine().destroy(*drag);
    object.set_local_position(local_position);
    return true;
}

}  // namespace game
