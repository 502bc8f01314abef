#include "game/stages/scene4/collision_script_scene4a.hpp"

#include "engine/media/sprite.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/input/collision_script.hpp"

namespace game {

namespace {
// The second pointer shows and starts to blink while the crack is awaited.
void show_blinking_pointer(engine::Engine& e) {
    engine::GameObject& pointer = e.find_active("BrokeArrow");
    pointer.get<engine::Sprite>().tint = {1, 1, 1, 1};
    pointer.add<BlinkEffect>();
}
}  // namespace

void CollisionScriptScene4a::reflect(engine::ClassBuilder<CollisionScriptScene4a>& c) {
    c.field("egg1", &CollisionScriptScene4a::egg1)
        .field("egg2", &CollisionScriptScene4a::egg2)
        .field("egg3", &CollisionScriptScene4a::egg3)
        .field("egg4", &CollisionScriptScene4a::egg4)
        .field("eggCount", &CollisionScriptScene4a::eggCount);
}

engine::GameObject& CollisionScriptScene4a::dropped_egg(int k) const {
    const engine::Ref<engine::GameObject>* dropped[] = {&egg1, &egg2, &egg3, &egg4};
    return **dropped[k - 1];
}

void CollisionScriptScene4a::on_trigger_enter(engine::Collider& other) {
    if (other.is_2d()) return;  // the stage's zones and objects are 3D
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    zone::trace_entry(*this, entering);
    for (int k = 1; k <= 4; ++k)
        if (entering.name() == egg_names[static_cast<std::size_t>(k - 1)]) egg_arrives(entering, k);
}

// The k-th egg by name; the stage hands the eggs out in order, so it is also
// the k-th to arrive.
void CollisionScriptScene4a::egg_arrives(engine::GameObject& egg, int k) {
    destroy(egg);
    dropped_egg(k).set_active(true);
    ++eggCount;
    if (k == 1) {
        show_blinking_pointer(engine());
        arrow::hide(engine());
    } else {
        arrow::hide(engine());
        show_blinking_pointer(engine());
    }
}

}  // namespace game
