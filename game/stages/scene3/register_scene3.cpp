/*
 * Adds the chocolate stage's script classes to the engine's one global registry.
 */
#include "engine/script/reflection.hpp"
#include "game/stages/scene3/collision_script_scene3.hpp"
#include "game/stages/scene3/drag_scene3.hpp"
#include "game/stages/scene3/scene3.hpp"

namespace game {

void register_scene3_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<Scene3>();
    registry.add<CollisionScriptScene3>();
    // Registered like the others, though make_draggable attaches it during play.
    registry.add<DragScene3>();
}

}  // namespace game
