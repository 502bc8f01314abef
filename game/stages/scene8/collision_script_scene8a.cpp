/*
 * Swaps the dropped strap piece for bars, then waits for the leveler, choosing between the two
 * steps by the entering object's name. The leveler step reads Scene8's straap on entry, so a strap
 * must be held there by then. Anything with another name is traced as a zone contact and changes
 * nothing.
 */
#include "game/stages/scene8/collision_script_scene8a.hpp"

#include "game/input/collision_script.hpp"
#include "game/stages/scene8/arrow_spots.hpp"
#include "game/stages/scene8/scene8.hpp"

namespace game {

namespace {
// Where the lifted bars go: the strap piece's own place beside the cake.
constexpr float lifted_x = -2.14f, lifted_y = -2.48f;
constexpr float lifted_after = 1;
}  // namespace

void CollisionScriptScene8a::reflect(engine::ClassBuilder<CollisionScriptScene8a>& c) {
    c.field("s8", &CollisionScriptScene8a::s8).field("bars", &CollisionScriptScene8a::bars);
}

void CollisionScriptScene8a::on_trigger_enter(engine::Collider& other) {
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    if (entering.name() == "Bars") piece_arrives(entering);
    if (entering.name() == "leveler") leveler_arrives(entering);
}

void CollisionScriptScene8a::piece_arrives(engine::GameObject& piece) {
    zone::trace_entry(*this, piece);
    destroy(piece);
    bars->set_active(true);
    place_arrow(engine(), scene8::at_leveler);
}

void CollisionScriptScene8a::leveler_arrives(engine::GameObject& leveler) {
    zone::trace_entry(*this, leveler);
    // This reaches just the strap held now: one chosen later needs the leveler to enter again.
    s8->straap->child(0).set_active(true);
    engine::tween::move_to(*bars, {.x = lifted_x, .y = lifted_y, .delay = lifted_after, .ease = engine::Ease::Linear});
}

}  // namespace game
