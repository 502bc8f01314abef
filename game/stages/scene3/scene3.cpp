#include "game/stages/scene3/scene3.hpp"

#include "engine/media/animation.hpp"
#include "engine/scene/ref.hpp"
#include "game/flow/scene_fade.hpp"
#include "game/input/make_draggable.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene3/arrow_spots.hpp"
#include "game/stages/scene3/drag_scene3.hpp"

namespace game {

namespace {
enum Zone { burner_zone = 0, pan_zone = 1, chocolate_zone = 2 };
enum Look { before = 0, after = 1 };

constexpr float lighter_rest_scale = 0.6907138f;
constexpr float lighter_held_scale = 1;

// The two halves of the wait before scene 4.
constexpr double leave_first_wait = 1, leave_second_wait = 2;
constexpr int next_scene = 4;

void scale_lighter(engine::GameObject& lighter, float s) { engine::tween::scale_to(lighter, {.x = s, .y = s, .z = s}); }
}  // namespace

void Scene3::reflect(engine::ClassBuilder<Scene3>& c) {
    c.field("colliders", &Scene3::colliders)
        .field("stovebtns", &Scene3::stovebtns)
        .field("lighterfire", &Scene3::lighterfire)
        .field("Lighter", &Scene3::Lighter)
        .field("exauteBtn", &Scene3::exauteBtn)
        .field("exaute", &Scene3::exaute)
        .method("exautefunc", &Scene3::exautefunc)
        .method("stovebtn", &Scene3::stovebtn)
        .method("lighter", &Scene3::lighter)
        .method("lighterUP", &Scene3::lighterUP)
        .method("pan", &Scene3::pan)
        .method("panUP", &Scene3::panUP)
        .method("choclate", &Scene3::choclate)
        .method("choclateUP", &Scene3::choclateUP)
        .method("nxtbtn", &Scene3::nxtbtn);
}

void Scene3::exautefunc() {
    engine::element(exauteBtn, before).set_active(false);
    engine::element(exauteBtn, after).set_active(true);
    exaute->get<engine::Animation>().set_enabled(true);
    enable_button(find("StoveButton"));
    place_arrow(engine(), scene3::at_stove_switch);
}

// Each step switches off the button of the step before it: tapped again, that
// button would send the guide arrow back and, for the stove switch, open the
// burner zone again after the burner is lit.
void Scene3::stovebtn() {
    disable_button(find("ExtractorButton"));
    engine::element(stovebtns, before).set_active(false);
    engine::element(stovebtns, after).set_active(true);
    engine::element(colliders, burner_zone).set_active(true);
    enable_button(*Lighter);
    place_arrow(engine(), scene3::at_lighter);
}

// The drag script joins the press that is already running, so the lighter's
// origin jumps under the finger and follows it. Pressed again after a miss,
// the lighter keeps the one drag script it has.
void Scene3::lighter() {
    disable_button(find("StoveButton"));
    lighterfire->set_active(true);
    scale_lighter(*Lighter, lighter_held_scale);
    make_draggable<DragScene3>(*Lighter);
    place_arrow(engine(), scene3::over_burner);
}

// Once the burner is lit the lighter's button is off and the arrow already
// shows the pan: it does not go back to where the lighter was.
void Scene3::lighterUP() {
    lighterfire->set_active(false);
    scale_lighter(*Lighter, lighter_rest_scale);
    if (Lighter->get<SpriteButton>().enabled()) place_arrow(engine(), scene3::at_lighter);
}

void Scene3::pan() {
    engine::element(colliders, burner_zone).set_active(false);
    engine::element(colliders, pan_zone).set_active(true);
    make_draggable<DragScene3>(find("Pan"));
    place_arrow(engine(), scene3::over_burner);
}

void Scene3::panUP() { place_arrow(engine(), scene3::at_pan); }

void Scene3::choclate() {
    engine::element(colliders, burner_zone).set_active(false);
    engine::element(colliders, pan_zone).set_active(false);
    engine::element(colliders, chocolate_zone).set_active(true);
    make_draggable<DragScene3>(find("Choclate"));
    place_arrow(engine(), scene3::over_burner);
}

void Scene3::choclateUP() { place_arrow(engine(), scene3::at_chocolate); }

// The wait before scene 4 shows from the tap on: the button stays pressed
// and the picture fades towards the loading screen until scene 4 comes.
void Scene3::nxtbtn() {
    hold_pressed(find("NxtBtn"));
    scene_fade::fade_towards_loading(engine(), leave_first_wait + leave_second_wait);
    start_sequence(leave(), "leave");
}

engine::Sequence Scene3::leave() {
    co_await engine::wait_seconds(leave_first_wait);
    co_await engine::wait_seconds(leave_second_wait);
    load_scene(next_scene);
}

}  // namespace game
