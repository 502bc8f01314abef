#include "game/input/drag.hpp"

namespace game {

namespace {
// The arrow is drawn smaller where it points into the oven.
constexpr float oven_arrow_size = 0.5434315f;
constexpr float counter_arrow_size = 1;

const std::vector<NamedArrowSteps> arrow_steps = {
    {"mixBaowl", ArrowSpot{-0.6f, 1.02f}, ArrowSpot{3.57f, 0.55f}},
    {"Baowl", ArrowSpot{0.12f, 1.03f, {}, oven_arrow_size}, ArrowSpot{-4.06f, -0.2f, {}, counter_arrow_size}},
    // Its tip just above the cake's dashed outline on the worktop.
    {"OvenBaowl", ArrowSpot{4.13f, 0.45f, {}, counter_arrow_size}, ArrowSpot{0.12f, 1.03f, {}, oven_arrow_size}},
    // Let go, its tip comes back down into the knife icon's touch area.
    {"KnifeBtn", ArrowSpot{-0.27f, 1.16f}, ArrowSpot{3.44f, -0.1f}},
};
}  // namespace

void Drag::reflect(engine::ClassBuilder<Drag>&) {}

void Drag::start() { DragCore::record_home(*this, POS); }

void Drag::on_press() {
    drag_.grab(*this);
    arrow_on_press(*this, arrow_steps);
    drag_.fire(DragEvent::Down);
}

void Drag::on_drag() {
    drag_.follow(*this);
    drag_.fire(DragEvent::Move);
}

void Drag::on_release() {
    DragCore::release(*this, POS);
    arrow_on_release(*this, arrow_steps);
    drag_.fire(DragEvent::Up);
}

}  // namespace game
