/*
 * Tells two arrivals apart by the entering object's name. The dropped piece is swapped for desig;
 * the leveler switches on a child of Scene8's mattt and sends desig away. That reference is read
 * on entry, so it must hold a sheet before the leveler comes.
 */
#include "game/stages/scene8/collision_script_scene8.hpp"

#include "game/input/collision_script.hpp"
#include "game/stages/scene8/arrow_spots.hpp"
#include "game/stages/scene8/scene8.hpp"

namespace game {

namespace {
// Where the lifted mat goes: the matt piece's own place beside the cake.
constexpr float lifted_x = -2.3347f, lifted_y = -1.347952f;
constexpr float lifted_after = 1;
}  // namespace

void CollisionScriptScene8::reflect(engine::ClassBuilder<CollisionScriptScene8>& c) {
    c.field("desig", &CollisionScriptScene8::desig).field("s8", &CollisionScriptScene8::s8);
}

void CollisionScriptScene8::on_trigger_enter(engine::Collider& other) {
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    if (entering.name() == "scaleing") piece_arrives(entering);
    if (entering.name() == "leveler") leveler_arrives(entering);
}

void CollisionScriptScene8::piece_arrives(engine::GameObject& piece) {
    log("working");
    zone::trace_entry(*this, piece);
    destroy(piece);
    desig->set_active(true);
    place_arrow(engine(), scene8::at_leveler);
}

void CollisionScriptScene8::leveler_arrives(engine::GameObject& leveler) {
    zone::trace_entry(*this, leveler);
    s8->mattt->child(0).set_active(true);
    // The pattern is switched on at once, while the mat stays where it is for lifted_after before
    // it starts to slide.
    engine::tween::move_to(*desig, {.x = lifted_x, .y = lifted_y, .delay = lifted_after, .ease = engine::Ease::Linear});
}

}  // namespace game
