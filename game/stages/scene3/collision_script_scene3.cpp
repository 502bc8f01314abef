#include "game/stages/scene3/collision_script_scene3.hpp"

#include "game/flow/sound_objects.hpp"
#include "game/input/collision_script.hpp"
#include "game/input/make_draggable.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene3/arrow_spots.hpp"
#include "game/stages/scene3/drag_scene3.hpp"

namespace game {

namespace {
// The bar flattens into the pan while the melted layer rises under it.
constexpr double bar_flattens_after = 1.5;
constexpr double layer_rises_after = 1.75;
// The lit lighter slides off to the right, out of view.
constexpr float lighter_leaves_to = 20;
}  // namespace

void CollisionScriptScene3::reflect(engine::ClassBuilder<CollisionScriptScene3>& c) {
    c.field("stovefire", &CollisionScriptScene3::stovefire)
        .field("pan", &CollisionScriptScene3::pan)
        .field("choco", &CollisionScriptScene3::choco)
        .field("layer", &CollisionScriptScene3::layer);
}

void CollisionScriptScene3::on_trigger_enter(engine::Collider& other) {
    if (other.is_2d()) return;  // the stage's zones and objects are 3D
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    if (entering.name() == "Lighter") lighter_arrives(entering);
    if (entering.name() == "Pan") pan_arrives(entering);
    if (entering.name() == "Choclate") chocolate_arrives(entering);
}

// The lighter's work is done once the burner is lit: it loses its drag
// script, so that it slides away even while held, its release does not bring
// it back, and it cannot be carried over a zone again. Its button goes off,
// so that its release leaves the arrow on the pan.
void CollisionScriptScene3::lighter_arrives(engine::GameObject& lighter) {
    zone::trace_entry(*this, lighter);
    destroy(lighter.get<DragScene3>());
    disable_button(lighter);
    stovefire->set_active(true);
    play_sound_of(engine(), "stoveFireSound");
    enable_button(find("Pan"));
    engine::tween::move_to(lighter, {.x = lighter_leaves_to, .time = 1, .ease = engine::Ease::Linear});
    place_arrow(engine(), scene3::at_pan);
}

void CollisionScriptScene3::pan_arrives(engine::GameObject& arriving_pan) {
    zone::trace_entry(*this, arriving_pan);
    destroy(arriving_pan);
    pan->set_active(true);
    play_sound_of(engine(), "PanSound");
    enable_button(find("Choclate"));
    place_arrow(engine(), scene3::at_chocolate);
}

void CollisionScriptScene3::chocolate_arrives(engine::GameObject& bar) {
    zone::trace_entry(*this, bar);
    destroy(bar);
    choco->set_active(true);
    play_sound_of(engine(), "splashSound");
    engine::tween::scale_to(*choco, {.y = 0, .delay = bar_flattens_after});
    engine::tween::scale_to(*layer, {.y = 1, .delay = layer_rises_after});
    make_draggable<DragScene3>(find("Spoon"));
    place_arrow(engine(), scene3::at_spoon);
}

}  // namespace game
