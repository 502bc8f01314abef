#include "game/stages/scene7/collision_script_scene7.hpp"

#include "engine/media/sprite.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/flow/stage_complete.hpp"
#include "game/input/collision_script.hpp"
#include "game/input/make_draggable.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene7/arrow_spots.hpp"

namespace game {

namespace {
enum Placed : std::size_t { first_layer = 0, second_layer = 1, third_layer = 2, last_side_piece = 3, first_side_piece = 4 };
constexpr int next_scene = 8;
}  // namespace

void CollisionScriptScene7::reflect(engine::ClassBuilder<CollisionScriptScene7>& c) {
    c.field("cakePiece", &CollisionScriptScene7::cakePiece)
        .field("knife", &CollisionScriptScene7::knife)
        .method("nxtbtn", &CollisionScriptScene7::nxtbtn);
}

void CollisionScriptScene7::nxtbtn() { load_scene(next_scene); }

void CollisionScriptScene7::on_trigger_enter(engine::Collider& other) {
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    const std::string name = entering.name();
    if (name == "CakePeice2") first_layer_arrives(entering);
    if (name == "CakePeice1") second_layer_arrives(entering);
    if (name == "CakePeice") third_layer_arrives(entering);
    if (name == "CakesidePiece") last_side_piece_arrives(entering);
    if (name == "CakesidePiece1") first_side_piece_arrives(entering);
    if (name == "KnifeBtn") knife_icon_arrives(entering);
}

// The piece goes while the finger still holds it, so it never sees its release.
void CollisionScriptScene7::accept(engine::GameObject& entering) {
    zone::trace_entry(*this, entering);
    destroy(entering);
}

void CollisionScriptScene7::show_placed(std::size_t index) { engine::element(cakePiece, index).set_active(true); }

// The next piece becomes pressable and draggable where it lies, which
// becomes its home.
void CollisionScriptScene7::unlock(const char* piece) { unlock_piece(find(piece)); }

// The cream knife and the first cream layer wake up with the first layer.
// The next layer waits until this one's cream is spread (DragScene7): a
// layer is never put on before the cream it lies on.
void CollisionScriptScene7::first_layer_arrives(engine::GameObject& piece) {
    accept(piece);
    show_placed(first_layer);
    enable_button(find("Creamknife"));
    find("cream1").get<engine::Sprite>().set_enabled(true);
    place_arrow(engine(), scene7::at_cream_knife_blade);
}

void CollisionScriptScene7::second_layer_arrives(engine::GameObject& piece) {
    accept(piece);
    show_placed(second_layer);
    find("cream2").get<engine::Sprite>().set_enabled(true);
    place_arrow(engine(), scene7::at_cream_knife_handle);
}

void CollisionScriptScene7::third_layer_arrives(engine::GameObject& piece) {
    accept(piece);
    show_placed(third_layer);
    unlock("CakesidePiece1");
    place_arrow(engine(), scene7::at_side_pieces);
}

void CollisionScriptScene7::last_side_piece_arrives(engine::GameObject& piece) {
    accept(piece);
    show_placed(last_side_piece);
    flourish::stage_complete(engine());
    arrow::park(engine(), scene7::parked_y);
}

void CollisionScriptScene7::first_side_piece_arrives(engine::GameObject& piece) {
    accept(piece);
    show_placed(first_side_piece);
    unlock("CakesidePiece");
    place_arrow(engine(), scene7::at_side_pieces);
}

// The icon's drag script put the arrow on the cake at the press, and the
// destroyed icon gets no release, so the arrow stays there, on the knife.
void CollisionScriptScene7::knife_icon_arrives(engine::GameObject& icon) {
    accept(icon);
    knife->set_active(true);
}

}  // namespace game
