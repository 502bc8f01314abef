#include "game/stages/scene6/scene6.hpp"

#include <string>

#include "game/effects/blink_effect.hpp"
#include "game/effects/rotation.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/flow/sound_objects.hpp"
#include "game/input/drop_place.hpp"
#include "game/input/make_draggable.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene6/arrow_spots.hpp"

namespace game {

namespace {
enum Switch { switch_off_look = 0, switch_on_look = 1 };
enum Light { blinking_light = 0, running_light = 1 };
enum Door { open_door = 0, closed_door = 1 };

constexpr int bake_seconds = 20;
constexpr int hum_starts_at = 14;
constexpr int cake_rises_at = 10;
constexpr int oven_off_at = 0;
constexpr double countdown_step = 1;

constexpr float risen_cake_height = 0.6311727f;
constexpr float batter_gone_height = 0;
}  // namespace

void Scene6::reflect(engine::ClassBuilder<Scene6>& c) {
    c.field("btn", &Scene6::btn)
        .field("fans", &Scene6::fans)
        .field("lights", &Scene6::lights)
        .field("door", &Scene6::door)
        .field("textTimer", &Scene6::textTimer)
        .field("cakeInOven", &Scene6::cakeInOven)
        .field("MixInOven", &Scene6::MixInOven)
        .method("doorpress", &Scene6::doorpress)
        .method("btnpress", &Scene6::btnpress)
        .method("dooropen", &Scene6::dooropen)
        .method("offmachine", &Scene6::offmachine);
}

// The door closes on the bowl; the switch comes next.
void Scene6::doorpress() {
    engine::element(door, open_door).set_active(false);
    engine::element(door, closed_door).set_active(true);
    play_sound_of(engine(), "DoorClose");
    disable_button(find("Doors"));
    enable_button(find("Buttons"));
    place_arrow(engine(), scene6::at_oven_switch);
}

void Scene6::btnpress() {
    if (t > 0) return;  // already counting down
    engine::element(btn, switch_off_look).set_active(false);
    engine::element(btn, switch_on_look).set_active(true);
    for (const auto& fan : fans) fan->get<Rotation>().set_enabled(true);
    engine::element(lights, blinking_light).get<BlinkEffect>().set_enabled(true);
    engine::element(lights, running_light).set_active(true);
    t = bake_seconds;
    show_seconds("Scene6.btnpress");
    start_sequence(starttimer(), "Scene6.starttimer");
    disable_button(find("Buttons"));
    arrow::hide(engine());
}

// Only one run waits at a time: each starts the next after its own second.
engine::Sequence Scene6::starttimer() {
    log("baking");
    co_await engine::wait_seconds(countdown_step);
    --t;
    show_seconds("Scene6.starttimer");
    if (t >= 1) start_sequence(starttimer(), "Scene6.starttimer");
    offmachine();
}

void Scene6::show_seconds(const char* handler) {
    if (engine::Text* label = textTimer.get()) {
        label->text = std::to_string(t);
        return;
    }
    engine().report_fault(handler, "no text label to show the seconds on");
}

void Scene6::offmachine() {
    if (t == hum_starts_at) oven_hums();
    if (t == cake_rises_at) cake_rises();
    if (t == oven_off_at) switch_off();
}

// A one-shot clip that ends before the oven switches off.
void Scene6::oven_hums() { play_sound_of(engine(), "OvenSound"); }

void Scene6::cake_rises() {
    engine::tween::scale_to(*cakeInOven, {.y = risen_cake_height});
    engine::tween::scale_to(*MixInOven, {.y = batter_gone_height});
}

// The fans stop where they are and the blinking lamp goes out, whichever
// look its blinking had reached: an oven that is off shows no light.
void Scene6::switch_off() {
    engine::element(btn, switch_off_look).set_active(true);
    engine::element(btn, switch_on_look).set_active(false);
    for (const auto& fan : fans) fan->get<Rotation>().set_enabled(false);
    engine::element(lights, running_light).set_active(false);
    for (const auto& fan : fans) engine::tween::set_enabled(*fan, false);
    engine::GameObject& lamp = engine::element(lights, blinking_light);
    destroy(lamp.get<BlinkEffect>());
    lamp.get<engine::Sprite>().tint = {1, 1, 1, 0};
    enable_button(find("Close"));
    arrow::show(engine());
    place_arrow(engine(), scene6::at_door_handle);
}

// The handle that called this sits on the closed door, which goes away with
// it, so the door cannot be opened twice. While the child holds the cake its
// place on the worktop shows.
void Scene6::dooropen() {
    engine::element(door, closed_door).set_active(false);
    engine::element(door, open_door).set_active(true);
    play_sound_of(engine(), "DoorOpen");
    show_drop_place_while_held(make_draggable(find("OvenBaowl")), find("OutZone"));
    place_arrow(engine(), scene6::at_bowl_in_oven);
}

}  // namespace game
