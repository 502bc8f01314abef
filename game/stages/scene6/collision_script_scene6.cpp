#include "game/stages/scene6/collision_script_scene6.hpp"

#include "game/flow/sound_objects.hpp"
#include "game/input/collision_script.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene6/arrow_spots.hpp"

namespace game {

void CollisionScriptScene6::reflect(engine::ClassBuilder<CollisionScriptScene6>& c) {
    c.field("ovenbaowl", &CollisionScriptScene6::ovenbaowl);
}

void CollisionScriptScene6::on_trigger_enter(engine::Collider& other) {
    if (other.is_2d()) return;  // the stage's zones and bowls are 3D
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    // Other arrivals stay as they are and do not advance the stage.
    if (entering.name() != "Baowl") return;
    zone::trace_entry(*this, entering);
    destroy(entering);
    ovenbaowl->set_active(true);
    play_sound_of(engine(), "panSound");
    enable_button(find("Doors"));
    place_arrow(engine(), scene6::at_door_button);
}

}  // namespace game
