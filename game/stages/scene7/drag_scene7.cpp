#include "game/stages/scene7/drag_scene7.hpp"

#include "game/flow/sound_objects.hpp"
#include "game/input/make_draggable.hpp"
#include "game/input/tool_area.hpp"
#include "game/stages/scene7/arrow_spots.hpp"

namespace game {

namespace {
// Where the knife's origin must be to spread each layer. They overlap, and
// there one drag frame spreads both.
constexpr ToolArea first_layer_area{-0.11f, 2.07f, -1.65f, -1.05f};
constexpr ToolArea second_layer_area{-0.126f, 2.127f, -1.336f, -0.842f};

// A soft squish that loops in the drag frames that spread cream: a knife
// held off the layers is quiet.
const char* const spreading_sound = "creamSound";
}  // namespace

void DragScene7::reflect(engine::ClassBuilder<DragScene7>&) {}

void DragScene7::start() { DragCore::record_home(*this, POS); }

void DragScene7::on_press() {
    drag_.grab(*this);
    drag_.fire(DragEvent::Down);
}

// The first layer stays live after the second is unlocked, but its finish
// counts only while it is the layer being creamed. Nothing stops the
// finished-layer steps from running again while an alpha stays at opaque.
void DragScene7::on_drag() {
    drag_.follow(*this);
    const bool cream_knife = game_object().name() == "Creamknife";
    const engine::Vec3 origin = game_object().position();
    bool spreading = false;
    engine::Sprite& first = sprite_of(engine(), "cream1");
    if (cream_knife && first_layer_area.holds(origin) && first.tint.a >= 0) {
        spread_first_layer(first);
        spreading = true;
    }
    engine::Sprite& second = sprite_of(engine(), "cream2");
    if (shows_opaque(first) && !second.enabled()) layer_finished("CakePeice1");
    if (second.enabled()) {
        if (cream_knife && second_layer_area.holds(origin) && second.tint.a >= 0) {
            spread_second_layer(second);
            spreading = true;
        }
        if (shows_opaque(second)) layer_finished("CakePeice");
    }
    sound_while(engine(), spreading_sound, spreading);
    drag_.fire(DragEvent::Move);
}

void DragScene7::on_release() {
    DragCore::release(*this, POS);
    stop_sound_of(engine(), spreading_sound);
    drag_.fire(DragEvent::Up);
}

void DragScene7::spread_first_layer(engine::Sprite& cream1) {
    log("working");
    step_alpha(cream1, tint_step);
}

void DragScene7::spread_second_layer(engine::Sprite& cream2) {
    log("working.....");
    step_alpha(sprite_of(engine(), "cream"), -tint_step);
    step_alpha(cream2, tint_step);
}

// The layer that goes on the finished cream becomes free to take, once:
// after it is placed there is no such piece left to unlock.
void DragScene7::layer_finished(const char* next_layer) {
    log("1234");
    place_arrow(engine(), scene7::at_shelf_stack);
    if (engine::GameObject* layer = find_or_null(next_layer)) unlock_piece(*layer);
}

}  // namespace game
