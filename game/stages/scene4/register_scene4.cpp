/*
 * Adds the mixing stage's controller, zone scripts and drag script to the engine's global
 * registry.
 */
#include "engine/script/reflection.hpp"
#include "game/stages/scene4/collision_script_scene4.hpp"
#include "game/stages/scene4/collision_script_scene4a.hpp"
#include "game/stages/scene4/drag_scene4.hpp"
#include "game/stages/scene4/scene4.hpp"

namespace game {

void register_scene4_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<Scene4>();
    registry.add<CollisionScriptScene4>();
    registry.add<CollisionScriptScene4a>();
    // Serves the flour bowl; the chocolate bowl is dragged by the general Drag instead.
    registry.add<DragScene4>();
}

}  // namespace game
