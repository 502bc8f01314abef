/*
 * Makes the generic drag script and the 2D contact zone known to the engine's global script
 * registry.
 */
#include "engine/script/reflection.hpp"
#include "game/input/collision_script.hpp"
#include "game/input/drag.hpp"

namespace game {

void register_drag_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<Drag>();
    registry.add<CollisionScript>();
}

}  // namespace game
