#include "game/stages/scene3/drag_scene3.hpp"

#include "engine/media/sprite.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/flow/sound_objects.hpp"
#include "game/flow/stage_complete.hpp"
#include "game/input/tool_area.hpp"
#include "game/stages/scene3/arrow_spots.hpp"

namespace game {

namespace {
const std::vector<NamedArrowSteps> arrow_steps = {
    // While held the arrow shows the pan; let go, it shows the spoon again.
    {"Spoon", scene3::beside_pan, scene3::at_spoon},
};

// Where the spoon's origin must be for it to stir. A fading layer ends just
// below 0, which is what moves the stirring on to the next layer.
constexpr ToolArea stirring_area{-2.44f, -0.73f, -0.67f, 0.17f};
}  // namespace

void DragScene3::reflect(engine::ClassBuilder<DragScene3>&) {}

void DragScene3::start() { DragCore::record_home(*this, POS); }

void DragScene3::on_press() {
    drag_.grab(*this);
    arrow_on_press(*this, arrow_steps);
    drag_.fire(DragEvent::Down);
}

void DragScene3::on_drag() {
    drag_.follow(*this);
    if (game_object().name() == "Spoon") stir();
    drag_.fire(DragEvent::Move);
}

void DragScene3::on_release() {
    DragCore::release(*this, POS);
    arrow_on_release(*this, arrow_steps);
    drag_.fire(DragEvent::Up);
}

// The layers hand over in turn: Layer1 to Layer2, Layer2 to Layer3, Layer3 to
// Layer4; when all three are below 0 the chocolate has melted, and the
// stirring is over: the end steps run once, however long the spoon stays.
void DragScene3::stir() {
    if (melted_ || !stirring_area.holds(game_object().position())) return;
    keep_playing_sound_of(engine(), "BubblingSound");
    if (hand_over("Layer1", "Layer2", true)) return;
    if (hand_over("Layer2", "Layer3", true)) return;
    if (hand_over("Layer3", "Layer4", false)) return;
    melted();
}

bool DragScene3::hand_over(const char* fading, const char* rising, bool trace) {
    engine::Sprite& out = sprite_of(engine(), fading);
    if (out.tint.a < 0) return false;
    if (trace) log("working");
    step_alpha(out, -tint_step);
    step_alpha(sprite_of(engine(), rising), tint_step);
    return true;
}

// The spoon's work is done: it slides away to the left in view of the child.
// Its drag script goes with the slide, so that a finger still on the spoon
// neither holds it back nor, when lifted, snaps it home while the slide
// carries on (it used to flick home and vanish, or come back for good).
void DragScene3::melted() {
    melted_ = true;
    engine::tween::move_to(game_object(), {.x = -10, .ease = engine::Ease::Linear});
    DragCore::show_pointer(*this);
    destroy(*this);
    keep_playing_sound_of(engine(), "BubblingSound");
    play_sound_of(engine(), "splashSound");
    play_sound_of(engine(), "stoveFireSound");
    flourish::slide_in_next_button(engine());
    arrow::remove(engine());
    flourish::start_particles(engine());
    flourish::play_sound(engine());
}

}  // namespace game
