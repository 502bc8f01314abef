/*
 * Adds the decoration stage's four script classes to the global registry: the controller, the two
 * cake zones, and the drag script for leveler and panels.
 */
#include "engine/script/reflection.hpp"
#include "game/stages/scene8/collision_script_scene8.hpp"
#include "game/stages/scene8/collision_script_scene8a.hpp"
#include "game/stages/scene8/drag_scene8.hpp"
#include "game/stages/scene8/scene8.hpp"

namespace game {

void register_scene8_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<Scene8>();
    registry.add<CollisionScriptScene8>();
    registry.add<CollisionScriptScene8a>();
    registry.add<DragScene8>();
}

}  // namespace game
