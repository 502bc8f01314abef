#include "game/stages/scene4/collision_script_scene4.hpp"

#include "game/input/collision_script.hpp"
#include "game/input/set_down.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene4/arrow_spots.hpp"

namespace game {

namespace {
// Where an arriving object is put down: the chocolate bowl tips over the
// mixing bowl's left rim from here.
const engine::Vec3 pouring_place{-1.822918f, 0.1269301f, 0};

// On the clock of the chocolate bowl's arrival.
constexpr float tipped_over = -70, upright = 0;
constexpr double stream_starts = 0.2, covered_after = 1.0, bowl_leaves_after = 2.5;
// The emptied bowl slides back to its place on the counter.
const float bowl_home_x = -3.5f, bowl_home_y = -2.16f;

void flatten(engine::GameObject& object, float delay) { engine::tween::scale_to(object, {.y = 0, .delay = delay}); }
void fill(engine::GameObject& object, float delay) { engine::tween::scale_to(object, {.y = 1.0, .delay = delay}); }
}  // namespace

void CollisionScriptScene4::reflect(engine::ClassBuilder<CollisionScriptScene4>& c) {
    c.field("layer", &CollisionScriptScene4::layer)
        .field("material", &CollisionScriptScene4::material)
        .field("machine", &CollisionScriptScene4::machine);
}

void CollisionScriptScene4::on_trigger_enter(engine::Collider& other) {
    if (other.is_2d()) return;  // the stage's zones and objects are 3D
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    zone::trace_entry(*this, entering);
    if (!set_down(entering, pouring_place)) return;
    if (entering.name() == "ChoclateBaowl") pour_chocolate(entering);
    if (entering.name() == "MixingMachine") mount_machine(entering);
}

// The bowl tips and swings back while the stream runs; the chocolate rises
// in the mixing bowl over the flour and the eggs, and the empty bowl slides
// home. Its button is switched off: the bowl has done its part, and pressing
// it again would pour a second time.
void CollisionScriptScene4::pour_chocolate(engine::GameObject& bowl) {
    disable_button(bowl);
    engine::tween::rotate_to(bowl, {.z = tipped_over, .time = 1.0, .ease = engine::Ease::EaseOutElastic});
    flatten(engine::element(layer, 0), stream_starts);
    fill(find("Layer"), stream_starts);
    engine::tween::rotate_to(bowl, {.z = upright, .time = 1.0, .delay = covered_after, .ease = engine::Ease::EaseOutElastic});
    flatten(find("Layer"), covered_after);
    for (std::size_t i = 0; i < 5; ++i) flatten(engine::element(material, i), covered_after);
    fill(engine::element(layer, 1), covered_after);
    engine::tween::move_to(bowl, {.x = bowl_home_x,
                                  .y = bowl_home_y,
                                  .time = 1.0,
                                  .delay = bowl_leaves_after,
                                  .ease = engine::Ease::Linear,
                                  .local = true});
    enable_button(find("MixingMachine"));
    place_arrow(engine(), scene4::at_mixing_machine);
}

// The machine the child carries is swapped for the one standing in the bowl,
// and the arrow, smaller from now on, shows its switch.
void CollisionScriptScene4::mount_machine(engine::GameObject& arriving_machine) {
    destroy(arriving_machine);
    machine->set_active(true);
    place_arrow(engine(), scene4::at_switch_on);
}

}  // namespace game
