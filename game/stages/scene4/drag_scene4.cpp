#include "game/stages/scene4/drag_scene4.hpp"

#include "engine/media/particles.hpp"
#include "engine/media/sprite.hpp"
#include "game/input/sprite_button.hpp"
#include "game/input/tool_area.hpp"
#include "game/stages/scene4/arrow_spots.hpp"

namespace game {

namespace {
const std::vector<NamedArrowSteps> arrow_steps = {
    // While held the arrow shows the mixing bowl; let go, it shows the flour bowl again.
    {"FloorBaowl", scene4::into_mixing_bowl, scene4::at_flour_bowl},
};

// Where the bowl's origin must be for it to pour.
constexpr ToolArea pour_area{-1.48f, 1.23f, -0.61f, 0.58f};

// After the bowl first comes over the mixing bowl.
constexpr double flour_sinks_after = 1.0, flour_rises_after = 1.2;
// Where the emptied bowl goes back to, in world space, and its frame there.
constexpr float put_back_x = -3.31f, put_back_y = -0.3f;
constexpr const char* emptied_look = "empty";

engine::ParticleEffect& flour_stream(engine::Engine& e) { return e.find_active("floor").get<engine::ParticleEffect>(); }
}  // namespace

void DragScene4::reflect(engine::ClassBuilder<DragScene4>& c) {
    c.field("floor1", &DragScene4::floor1).field("floor2", &DragScene4::floor2);
}

void DragScene4::start() { DragCore::record_home(*this, POS); }

void DragScene4::on_press() {
    drag_.grab(*this);
    arrow_on_press(*this, arrow_steps);
    drag_.fire(DragEvent::Down);
}

void DragScene4::on_drag() {
    drag_.follow(*this);
    if (game_object().name() == "FloorBaowl") {
        if (pour_area.holds(game_object().position())) pour();
        else pause_pour();
    }
    if (poured()) finish_pour();
    drag_.fire(DragEvent::Move);
}

// A bowl let go goes home and stops pouring, unless the flour has just
// become full: then the pour finishes here, as a drag call would.
void DragScene4::on_release() {
    DragCore::release(*this, POS);
    arrow_on_release(*this, arrow_steps);
    if (game_object().name() == "FloorBaowl") {
        if (poured()) finish_pour();
        else pause_pour();
    }
    drag_.fire(DragEvent::Up);
}

// Runs on every drag call over the mixing bowl. The repeated scale requests
// are the same as the running ones, so the tweening drops them; the stream of
// flour is started only when it is not already running, so that it flows on
// instead of starting afresh every frame. A pour paused earlier carries on
// from where it stopped, its delays included.
void DragScene4::pour() {
    engine::ParticleEffect& stream = flour_stream(engine());
    if (!stream.is_playing()) stream.play();
    log("working");
    engine::tween::scale_to(*floor1, {.y = 0, .delay = flour_sinks_after});
    engine::tween::scale_to(*floor2, {.y = 1.0, .delay = flour_rises_after});
    engine::tween::set_enabled(*floor1, true);
    engine::tween::set_enabled(*floor2, true);
}

// The bowl pours only while it is held over the mixing bowl: away from it, or
// let go, the stream stops and the flour in both bowls stays as it is.
void DragScene4::pause_pour() {
    engine::ParticleEffect& stream = flour_stream(engine());
    if (stream.is_playing()) stream.stop();
    engine::tween::set_enabled(*floor1, false);
    engine::tween::set_enabled(*floor2, false);
}

bool DragScene4::poured() const { return engine::approx_equal(floor2->local_scale(), {1, 1, 1}); }

// The emptied bowl shows its empty inside from now on.
void DragScene4::finish_pour() {
    engine::GameObject& bowl = find("FloorBaowl");
    engine::Sprite& look = bowl.get<engine::Sprite>();
    look.set_frame(look.frame_id(emptied_look));
    engine::tween::move_to(bowl, {.x = put_back_x, .y = put_back_y, .ease = engine::Ease::Linear});
    destroy(bowl.get<DragScene4>());
    flour_stream(engine()).stop();
    enable_button(find("Egg1"));
    place_arrow(engine(), scene4::at_eggs);
}

}  // namespace game
