/*
 * Sets two delayed calls at the start, both counted from that moment, so the button's flourish
 * comes 3 seconds after the cake. From then on the scene waits for nxtbtn to load scene 3.
 */
#include "game/flow/scene2.hpp"

#include "engine/media/sprite.hpp"
#include "game/flow/stage_complete.hpp"

namespace game {

namespace {
constexpr double cake_appears_after = 2;
constexpr double next_button_after = 5;
constexpr float next_button_slide_seconds = 1;
}  // namespace

void Scene2::reflect(engine::ClassBuilder<Scene2>& c) {
    c.method("cakeApp", &Scene2::cakeApp).method("nextlevel", &Scene2::nextlevel).method("nxtbtn", &Scene2::nxtbtn);
}

void Scene2::start() {
    invoke(&Scene2::cakeApp, cake_appears_after);
    invoke(&Scene2::nextlevel, next_button_after);
}

// Full white with alpha 1 shows the picture in its own colours.
void Scene2::cakeApp() { find("cake").get<engine::Sprite>().tint = {1, 1, 1, 1}; }

void Scene2::nextlevel() { flourish::stage_complete(engine(), next_button_slide_seconds); }

void Scene2::nxtbtn() { load_scene(3); }

}  // namespace game
