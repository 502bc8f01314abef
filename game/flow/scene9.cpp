#include "game/flow/scene9.hpp"

#include "game/flow/stage_complete.hpp"
#include "game/flow/web_address.hpp"

namespace game {

namespace {
constexpr float cake_x = -3.14f, cake_y = -2.64f;
constexpr float cake_jump_seconds = 0.01f;

constexpr double panel_after = 5;
constexpr float panel_x = 3.86f, panel_y = 1.25f;
constexpr float panel_seconds = 1;

constexpr int title_scene = 0, intro_scene = 1;

// Tweens of the decorations that were still running when the decoration
// stage ended would go on moving them to places of that screen, away from
// the cake on this one.
void stop_tweens_below(engine::GameObject& object) {
    for (engine::GameObject* child : object.children()) {
        engine::tween::stop(*child);
        stop_tweens_below(*child);
    }
}
}  // namespace

void Scene9::reflect(engine::ClassBuilder<Scene9>& c) {
    c.field("buttons", &Scene9::buttons)
        .method("movebtn", &Scene9::movebtn)
        .method("homebtn", &Scene9::homebtn)
        .method("reloadbtn", &Scene9::reloadbtn)
        .method("rateUS", &Scene9::rateUS);
}

void Scene9::start() {
    if (engine::GameObject* cake = find_or_null("trey")) place_cake(*cake);
    invoke(&Scene9::movebtn, panel_after);
}

void Scene9::place_cake(engine::GameObject& cake) {
    stop_tweens_below(cake);
    engine::tween::move_to(cake, {{"x", cake_x},
                                  {"y", cake_y},
                                  {"time", cake_jump_seconds},
                                  {"islocal", true},
                                  {"easeType", "linear"}});
}

void Scene9::movebtn() {
    engine::tween::move_to(*buttons,
                           {{"x", panel_x}, {"y", panel_y}, {"time", panel_seconds}, {"easeType", "easeOutElastic"}});
    flourish::play_sound(engine());
}

void Scene9::homebtn() { leave_for(title_scene); }

void Scene9::reloadbtn() { leave_for(intro_scene); }

// The load takes effect after this frame, so the cake is gone before the
// next scene shows.
void Scene9::leave_for(int scene) {
    load_scene(scene);
    if (engine::GameObject* cake = find_or_null("trey")) destroy(*cake);
}

void Scene9::rateUS() { open_web_address(engine(), "store_url"); }

}  // namespace game
