#include "game/stages/scene7/scene7.hpp"

#include "engine/media/animation.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/input/make_draggable.hpp"
#include "game/stages/scene7/arrow_spots.hpp"
#include "game/stages/scene7/drag_scene7.hpp"

namespace game {

namespace {
enum Zone : std::size_t { top_layer_zone = 0, middle_layer_zone = 1, bottom_layer_zone = 2, side_pieces_zone = 3 };
enum Piece : std::size_t { bottom_layer = 0, middle_layer = 1, top_layer = 2, lower_side_piece = 3, upper_side_piece = 4 };

constexpr int cuts = 3;
// The third cut starts the knife's sawing after 3 s and takes the cake apart after 4.5 s.
constexpr double sawing_after = 3, coming_apart_after = 4.5;
// Every piece has reached its place 3.8 s after the cake came apart; its drag
// script starts later, so that place becomes its home.
constexpr double first_piece_free_after = 4;
// How often a top layer still held from before it was free is looked at again.
constexpr double free_again_check = 0.1;

struct Slide {
    Piece piece;
    float x, y, delay;
};
// Where the pieces go when the cake comes apart, each moving for 1 s after its delay.
constexpr Slide piece_slides[] = {
    {bottom_layer, -1.924f, -0.782f, 2},      {middle_layer, -1.93f, -0.566f, 2.2f},
    {top_layer, -1.919f, -0.361f, 2.4f},      {lower_side_piece, 3.71f, -1.85f, 2.6f},
    {upper_side_piece, 3.71f, -1.642f, 2.8f},
};

void slide(engine::GameObject& object, float x, float y, float delay) {
    engine::tween::move_to(object, {.x = x, .y = y, .time = 1, .delay = delay, .ease = engine::Ease::Linear});
}

// The cream knife's release leaves the arrow where a finished layer put it.
constexpr engine::Vec3 after_finished_layer{scene7::at_shelf_stack.x, scene7::at_shelf_stack.y, 0};
}  // namespace

void Scene7::reflect(engine::ClassBuilder<Scene7>& c) {
    c.field("colliders", &Scene7::colliders)
        .field("btnCount", &Scene7::btnCount)
        .field("knife", &Scene7::knife)
        .field("cakePiece", &Scene7::cakePiece)
        .field("baowl", &Scene7::baowl)
        .field("trey", &Scene7::trey)
        .field("cakepiece", &Scene7::cakepiece)
        .field("knifecoll", &Scene7::knifecoll)
        .method("knifepress", &Scene7::knifepress)
        .method("Anim", &Scene7::Anim)
        .method("cakeAnim", &Scene7::cakeAnim)
        .method("AddDrag", &Scene7::AddDrag)
        .method("ArrowMove", &Scene7::ArrowMove)
        .method("peice1", &Scene7::peice1)
        .method("piece3", &Scene7::piece3)
        .method("piece4", &Scene7::piece4)
        .method("piece5", &Scene7::piece5)
        .method("SpieceUP", &Scene7::SpieceUP)
        .method("SmallpieceUP", &Scene7::SmallpieceUP)
        .method("knifepress1", &Scene7::knifepress1)
        .method("knifepressUP", &Scene7::knifepressUP);
}

// ----------------------------------------------------------------------------
// The knife
// ----------------------------------------------------------------------------

void Scene7::knifepress() {
    switch (btnCount) {
        case 0: first_cut(); break;
        case 1: second_cut(); break;
        case 2: third_cut(); break;
        default: break;  // the cake is cut: later presses do nothing
    }
}

// Straight down through the cake and back.
void Scene7::first_cut() {
    destroy(*knifecoll);
    engine::tween::punch_position(*knife, {.y = -3.18, .time = 2});
    btnCount = 1;
}

// The knife flips over to lie at the cake's left side, then slices through
// it along its own y axis, which the turn has laid along the world's x.
void Scene7::second_cut() {
    engine::tween::rotate_to(*knife, {.x = 190, .y = 0, .z = 90, .ease = engine::Ease::Linear});
    engine::tween::move_to(*knife, {.x = -2.88, .y = -1.46, .delay = 1, .ease = engine::Ease::Linear});
    place_arrow(engine(), scene7::at_knife_beside_cake);
    engine::tween::punch_position(*knife, {.y = -9, .time = 2, .delay = 2.5});
    btnCount = 2;
}

// The knife turns to lie at the cake's right side and saws through it.
// A third press that comes while the second cut still plays would have its
// move undone by the second cut's jolt, which springs back to where that
// jolt started: the third cut takes the knife over and drops what is left of
// the second, so the knife always ends where the third cut puts it.
void Scene7::third_cut() {
    engine::tween::stop(*knife);
    engine::tween::rotate_to(*knife, {.x = 190, .y = 0, .z = -90, .ease = engine::Ease::Linear});
    engine::tween::move_to(*knife, {.x = 2.28, .y = -1.72, .delay = 1, .ease = engine::Ease::Linear});
    invoke(&Scene7::Anim, sawing_after);
    btnCount = cuts;
    invoke(&Scene7::cakeAnim, coming_apart_after);
    arrow::hide(engine());
}

void Scene7::Anim() { knife->get<engine::Animation>().set_enabled(true); }

// ----------------------------------------------------------------------------
// The cake comes apart
// ----------------------------------------------------------------------------

void Scene7::cakeAnim() {
    if (btnCount != cuts) return;
    cakePiece->set_active(true);
    find("Cake").set_active(false);
    destroy(*knife);
    engine::tween::move_to(*cakePiece, {.x = 10, .delay = 1, .ease = engine::Ease::Linear});
    slide(*baowl, -3.22f, -1.94f, 1.5f);
    slide(*trey, 1.016f, -1.516f, 1.75f);
    for (const Slide& s : piece_slides) slide(engine::element(cakepiece, s.piece), s.x, s.y, s.delay);
    invoke(&Scene7::AddDrag, first_piece_free_after);
    invoke(&Scene7::ArrowMove, first_piece_free_after);
}

// The top layer answers presses only from now on: pressed earlier it only
// wobbled. A finger still holding it then must lift first, or the new drag
// script would join that press and pull the piece under the finger without
// its zone open.
void Scene7::AddDrag() {
    engine::GameObject& piece = engine::element(cakepiece, top_layer);
    if (engine().held_object() == &piece) {
        invoke(&Scene7::AddDrag, free_again_check);
        return;
    }
    unlock_piece(piece);
}

void Scene7::ArrowMove() {
    arrow::show(engine());
    place_arrow(engine(), scene7::at_shelf_stack);
}

// ----------------------------------------------------------------------------
// The pieces: a press opens the zone for the piece in hand
// ----------------------------------------------------------------------------

void Scene7::open_zone(std::size_t zone, bool open) { engine::element(colliders, zone).set_active(open); }

void Scene7::peice1() {
    open_zone(top_layer_zone, true);
    place_arrow(engine(), scene7::over_tray);
}

void Scene7::piece3() {
    open_zone(middle_layer_zone, true);
    open_zone(top_layer_zone, false);
    place_arrow(engine(), scene7::over_tray);
}

void Scene7::piece4() {
    open_zone(middle_layer_zone, false);
    open_zone(bottom_layer_zone, true);
    place_arrow(engine(), scene7::over_tray);
}

void Scene7::piece5() {
    open_zone(side_pieces_zone, true);
    open_zone(bottom_layer_zone, false);
    place_arrow(engine(), scene7::over_tray);
}

void Scene7::SpieceUP() { place_arrow(engine(), scene7::at_shelf_stack); }

void Scene7::SmallpieceUP() { place_arrow(engine(), scene7::at_side_pieces); }

// ----------------------------------------------------------------------------
// The cream knife
// ----------------------------------------------------------------------------

// The new drag script joins the press that is running, so the knife's origin
// jumps under the finger. Every press adds one more.
void Scene7::knifepress1() {
    find("Creamknife").add<DragScene7>();
    place_arrow(engine(), scene7::over_tray);
}

void Scene7::knifepressUP() {
    const bool layer_finished = engine::approx_equal(find("Arrow").local_position(), after_finished_layer);
    place_arrow(engine(), layer_finished ? scene7::at_shelf_stack : scene7::at_cream_knife_handle);
}

}  // namespace game
