#include "game/flow/scene9.hpp"

#include "engine/media/draw_list.hpp"
#include "game/flow/sound_objects.hpp"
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

// The camera's flash: white at once, gone in a moment.
constexpr engine::Color flash_white{1, 1, 1, 0.9f}, flash_gone{1, 1, 1, 0};
constexpr double flash_seconds = 0.4;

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
        .method("rateUS", &Scene9::rateUS)
        .method("photo", &Scene9::photo);
    c.field("backdrop", &Scene9::backdrop).field("camera", &Scene9::camera);
}

void Scene9::start() {
    if (engine::GameObject* cake = find_or_null("trey")) place_cake(*cake);
    invoke(&Scene9::movebtn, panel_after);
}

void Scene9::place_cake(engine::GameObject& cake) {
    stop_tweens_below(cake);
    engine::tween::move_to(cake,
                           {.x = cake_x, .y = cake_y, .time = cake_jump_seconds, .ease = engine::Ease::Linear, .local = true});
}

// The camera comes with the panel: hung under it, it would show below the
// screen's top edge before the panel comes in.
void Scene9::movebtn() {
    engine::tween::move_to(*buttons, {.x = panel_x, .y = panel_y, .time = panel_seconds, .ease = engine::Ease::EaseOutElastic});
    flourish::play_sound(engine());
    if (camera && engine().settings().flag("keepsake", true)) camera->set_active(true);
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

// A second tap of the same cake keeps nothing new.
void Scene9::photo() {
    if (photographed_) return;
    photographed_ = true;
    engine().veil().fade_to(flash_white, 0);
    engine().veil().fade_to(flash_gone, flash_seconds);
    play_sound_of(engine(), "ShutterSound");

    engine::DrawList picture = engine::build_draw_list(engine(), {backdrop.get(), find_or_null("trey")});
    picture.eye.x = photo_view.centre_x;
    picture.eye.y = photo_view.centre_y;
    picture.half_height = photo_view.half_side;
    engine().platform().pictures().keep(picture, photo_view.pixels);
}

}  // namespace game
