/*
 * Ends the baking stage once the cake has been carried out. The trigger handler replaces the
 * carried object with the cake on the worktop and schedules `move`, which runs the flourish.
 * `nxtbtn` then loads the next scene when it is called.
 */
#include "game/stages/scene6/collision_script_scene6a.hpp"

#include "game/flow/guide_arrow.hpp"
#include "game/flow/stage_complete.hpp"
#include "game/input/collision_script.hpp"
#include "game/input/drop_place.hpp"
#include "game/stages/scene6/arrow_spots.hpp"

namespace game {

namespace {
constexpr double stage_complete_after = 2;
constexpr int next_scene = 7;
}  // namespace

void CollisionScriptScene6a::reflect(engine::ClassBuilder<CollisionScriptScene6a>& c) {
    c.field("bakedbaowl", &CollisionScriptScene6a::bakedbaowl)
        .method("move", &CollisionScriptScene6a::move)
        .method("nxtbtn", &CollisionScriptScene6a::nxtbtn);
}

void CollisionScriptScene6a::on_trigger_enter(engine::Collider& other) {
    if (other.is_2d()) return;
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    if (entering.name() != "OvenBaowl") return;
    zone::trace_entry(*this, entering);
    destroy(entering);
    // The carried object is destroyed while its outline may still show, so the zone hides its own
    // outline here.
    hide_drop_place(game_object());
    bakedbaowl->set_active(true);
    // Only scheduled here: the arrow is parked at once, and the flourish follows two seconds
    // later.
    invoke(&CollisionScriptScene6a::move, stage_complete_after);
    arrow::park(engine(), scene6::parked_y);
}

// The cake stays on the worktop under the confetti while the next button
// slides in: the celebration is about it.
void CollisionScriptScene6a::move() { flourish::stage_complete(engine()); }

void CollisionScriptScene6a::nxtbtn() { load_scene(next_scene); }

}  // namespace game
