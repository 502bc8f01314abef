/*
 * Adds the pouring stage's script class to the global script registry.
 */
#include "engine/script/reflection.hpp"
#include "game/stages/scene5/collision_script_scene5.hpp"

namespace game {

void register_scene5_scripts() { engine::Registry::global().add<CollisionScriptScene5>(); }

}  // namespace game
