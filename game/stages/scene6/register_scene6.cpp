/*
 * Adds the baking stage's controller, its two drop zones and the oven window to the global script
 * registry.
 */
#include "engine/script/reflection.hpp"
#include "game/stages/scene6/collision_script_scene6.hpp"
#include "game/stages/scene6/collision_script_scene6a.hpp"
#include "game/stages/scene6/oven_window.hpp"
#include "game/stages/scene6/scene6.hpp"

namespace game {

void register_scene6_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<Scene6>();
    registry.add<CollisionScriptScene6>();
    registry.add<CollisionScriptScene6a>();
    registry.add<OvenWindow>();
}

}  // namespace game
