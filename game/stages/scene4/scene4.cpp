#include "game/stages/scene4/scene4.hpp"

#include "engine/media/animation.hpp"
#include "engine/media/sprite.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/flow/sound_objects.hpp"
#include "game/flow/stage_complete.hpp"
#include "game/input/drag.hpp"
#include "game/input/make_draggable.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene4/arrow_spots.hpp"

namespace game {

namespace {
constexpr int egg_total = static_cast<int>(CollisionScriptScene4a::egg_names.size());

// The dropped egg's two moves after the crack button is tapped: down to the
// counter beside the bowl to knock it, then up over the bowl.
constexpr float knock_x = 2.043f, knock_y = -0.99f;
constexpr float over_bowl_x = -0.06f, over_bowl_y = 1.656f;
constexpr double knock_delay = 0.5, lift_delay = 2.0, crack_sound_after = 2.5;
// How long the crack is shown before the egg's contents grow in the bowl.
constexpr double crack_seconds = 1;

// The running machine goes down into the bowl; switched off it rises and
// slides out to the right.
constexpr float machine_down_y = 0, machine_up_y = 1.47f, machine_gone_x = 10;
constexpr double machine_leaves_after = 1.5;
constexpr double switch_off_hint_after = 2;

constexpr int next_scene = 5;

// The egg zone's count names the egg just dropped; before the first one it is 0.
bool names_an_egg(int k) { return k >= 1 && k <= egg_total; }

void set_animation(engine::GameObject& object, bool playing) { object.get<engine::Animation>().set_enabled(playing); }
}  // namespace

void Scene4::reflect(engine::ClassBuilder<Scene4>& c) {
    c.field("chococollider", &Scene4::chococollider)
        .field("mixCollider", &Scene4::mixCollider)
        .field("machine", &Scene4::machine)
        .field("eggcollider", &Scene4::eggcollider)
        .field("s4", &Scene4::s4)
        .field("eggAnim", &Scene4::eggAnim)
        .field("eggs", &Scene4::eggs)
        .field("layers", &Scene4::layers)
        .field("lastlayer", &Scene4::lastlayer)
        .method("egg", &Scene4::egg)
        .method("egg2", &Scene4::egg2)
        .method("egg3", &Scene4::egg3)
        .method("egg4", &Scene4::egg4)
        .method("eggUP", &Scene4::eggUP)
        .method("movment", &Scene4::movment)
        .method("StartAnimWork", &Scene4::StartAnimWork)
        .method("sound", &Scene4::sound)
        .method("baowlpress", &Scene4::baowlpress)
        .method("baowlup", &Scene4::baowlup)
        .method("mixingmachine", &Scene4::mixingmachine)
        .method("micxmachineUP", &Scene4::micxmachineUP)
        .method("machineBtn", &Scene4::machineBtn)
        .method("arrowOn", &Scene4::arrowOn)
        .method("machineoffBtn", &Scene4::machineoffBtn)
        .method("nxtbtn", &Scene4::nxtbtn);
}

// ----------------------------------------------------------------------------
// The eggs
// ----------------------------------------------------------------------------

// The egg carries its drag script from the moment it is handed out; a first
// egg gets it here, and it joins the press that is already running, so the
// egg's origin jumps under the finger and follows it.
void Scene4::take_egg(const char* name) {
    eggcollider->set_active(true);
    make_draggable(find(name));
}

void Scene4::egg() {
    place_arrow(engine(), scene4::at_egg_zone);
    take_egg("Egg1");
}

void Scene4::egg2() {
    take_egg("Egg2");
    place_arrow(engine(), scene4::at_egg_zone);
}

void Scene4::egg3() {
    take_egg("Egg3");
    place_arrow(engine(), scene4::at_egg_zone);
}

void Scene4::egg4() {
    take_egg("Egg4");
    place_arrow(engine(), scene4::at_egg_zone);
}

void Scene4::eggUP() {
    eggcollider->set_active(false);
    place_arrow(engine(), scene4::at_eggs);
}

// The dropped egg is the crack button. Its button is switched off by the tap,
// so a second tap on the same egg does nothing.
void Scene4::movment() {
    const int k = s4->eggCount;
    if (!names_an_egg(k)) return;
    engine::GameObject& dropped = s4->dropped_egg(k);
    if (auto* button = dropped.try_get<SpriteButton>()) button->set_enabled(false);
    engine::tween::move_to(dropped,
                           {.x = knock_x, .y = knock_y, .time = 1.0, .delay = knock_delay, .ease = engine::Ease::Linear});
    engine::tween::move_to(dropped, {.x = over_bowl_x,
                                     .y = over_bowl_y,
                                     .time = 1.0,
                                     .delay = lift_delay,
                                     .ease = engine::Ease::Linear,
                                     .oncomplete = engine::method_name(&Scene4::StartAnimWork),
                                     .oncomplete_target = game_object().ref()});
    invoke(&Scene4::sound, crack_sound_after);

    // The blinking pointer goes out: hidden until the next egg, gone after the last.
    engine::GameObject& pointer = find("BrokeArrow");
    if (k == egg_total) {
        destroy(pointer);
        return;
    }
    pointer.get<engine::Sprite>().tint = {1, 1, 1, 0};
    destroy(pointer.get<BlinkEffect>());
    engine::tween::stop(pointer);
}

void Scene4::sound() { play_sound_of(engine(), "EggSound"); }

engine::Sequence Scene4::StartAnimWork() {
    const int k = s4->eggCount;
    if (!names_an_egg(k)) co_return;
    eggAnim->set_active(true);
    set_animation(*eggAnim, true);
    s4->dropped_egg(k).set_active(false);
    co_await engine::wait_seconds(crack_seconds);
    engine::tween::scale_to(engine::element(eggs, static_cast<std::size_t>(k - 1)), {.y = 1});
    eggAnim->set_active(false);
    set_animation(*eggAnim, false);
    open_after_egg(k);
}

// The next egg, or after the last one the chocolate bowl, can be taken.
void Scene4::open_after_egg(int k) {
    if (k < egg_total) {
        engine::GameObject& next = find(CollisionScriptScene4a::egg_names[static_cast<std::size_t>(k)]);
        enable_button(next);
        make_draggable(next);
        arrow::show(engine());
        place_arrow(engine(), scene4::at_eggs);
        return;
    }
    enable_button(find("ChoclateBaowl"));
    arrow::show(engine());
    place_arrow(engine(), scene4::at_chocolate_bowl);
}

// ----------------------------------------------------------------------------
// The chocolate bowl and the mixing machine
// ----------------------------------------------------------------------------

// A bowl dropped in the wrong place keeps its drag script, so a second try
// reuses it rather than adding one that the zone would leave behind.
void Scene4::baowlpress() {
    chococollider->set_active(true);
    make_draggable(find("ChoclateBaowl"));
    place_arrow(engine(), scene4::into_mixing_bowl);
}

// The arrow goes back to the bowl only when the zone did not take it: a bowl
// that was set down has lost its drag script, and the zone has already
// pointed the arrow at the mixing machine.
void Scene4::baowlup() {
    chococollider->set_active(false);
    if (!find("ChoclateBaowl").try_get<Drag>()) return;
    log("working");
    place_arrow(engine(), scene4::at_chocolate_bowl);
}

// The chocolate zone is gone after the first press, and later presses leave
// it so. A machine let go in the wrong place keeps its one drag script.
void Scene4::mixingmachine() {
    make_draggable(find("MixingMachine"));
    mixCollider->set_active(true);
    if (chococollider) destroy(*chococollider);
    place_arrow(engine(), scene4::into_mixing_bowl_upright);
}

void Scene4::micxmachineUP() {
    mixCollider->set_active(false);
    place_arrow(engine(), scene4::at_mixing_machine);
}

void Scene4::machineBtn() {
    play_sound_of(engine(), "MachineSound");
    engine::tween::move_to(*machine, {.y = machine_down_y, .ease = engine::Ease::Linear});
    set_animation(*machine, true);
    enable_button(find("mButton"));
    disable_button(*machine);
    set_animation(*layers, true);
    arrow::hide(engine());
    invoke(&Scene4::arrowOn, switch_off_hint_after);
}

void Scene4::arrowOn() {
    arrow::show(engine());
    place_arrow(engine(), scene4::at_switch_off);
}

// The switch is turned off by its own press, so it finishes the stage once.
void Scene4::machineoffBtn() {
    disable_button(find("mButton"));
    stop_sound_of(engine(), "MachineSound");
    set_animation(*machine, false);
    engine::tween::move_to(*machine, {.y = machine_up_y, .time = 1.0, .ease = engine::Ease::Linear});
    engine::tween::move_to(*machine,
                           {.x = machine_gone_x, .time = 1.0, .delay = machine_leaves_after, .ease = engine::Ease::Linear});
    set_animation(*layers, false);
    lastlayer->set_active(true);
    arrow::hide(engine());
    flourish::stage_complete(engine());
}

void Scene4::nxtbtn() { load_scene(next_scene); }

}  // namespace game
