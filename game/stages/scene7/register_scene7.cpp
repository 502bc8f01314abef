/*
 * Adds the cutting stage's three script classes, its controller, a collision script and a drag
 * script, to the engine's global registry.
 */
#include "engine/script/reflection.hpp"
#include "game/stages/scene7/collision_script_scene7.hpp"
#include "game/stages/scene7/drag_scene7.hpp"
#include "game/stages/scene7/scene7.hpp"

namespace game {

void register_scene7_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<Scene7>();
    registry.add<CollisionScriptScene7>();
    registry.add<DragScene7>();
}

}  // namespace game
