/*
 * Moves an object with the pointer by keeping the distance between the two. grab() stores that
 * distance, target() adds it to the pointer's current world point and follow() writes the sum as
 * the object's position, so a follow() without a fresh grab() would use the offset of the previous
 * press. The arrow functions at the end use none of this state: they find a table row by object
 * name and move the guide arrow.
 */
#include "game/input/drag_core.hpp"

#include <algorithm>

#include "game/flow/guide_arrow.hpp"

namespace game {

// A template so that the const fire() and the non-const subscribe() share one mapping: Core
// becomes const DragCore or DragCore, and the returned reference is const to match.
template <class Core>
auto& DragCore::listeners_of(Core& core, DragEvent event) {
    switch (event) {
        case DragEvent::Down: return core.ActionDownEvent;
        case DragEvent::Move: return core.ActionMoveEvent;
        case DragEvent::Up: break;
    }
    return core.ActionUpEvent;
}

DragCore::Listeners::Id DragCore::subscribe(DragEvent event, Listeners::Listener listener) {
    return listeners_of(*this, event).subscribe(std::move(listener));
}

void DragCore::unsubscribe(DragEvent event, Listeners::Id id) { listeners_of(*this, event).unsubscribe(id); }

void DragCore::fire(DragEvent event) const { listeners_of(*this, event).fire(); }

void DragCore::record_home(const engine::Script& script, engine::Vec3& home) {
    home = script.game_object().local_position();
}

engine::Vec3 DragCore::pointer_world(const engine::Script& script) const {
    const engine::Vec2 pointer = script.input().mouse_position();
    return script.main_camera().screen_to_world({pointer.x, pointer.y, screenPoint.z});
}

void DragCore::grab(const engine::Script& script) {
    const engine::Vec3 object = script.game_object().position();
    // With the object at (2.5, 1.2) and the pointer at (2, 1) the offset is (0.5, 0.2); a pointer
    // moved to (3, 1) then gives the target (3.5, 1.2), so the object does not jump to the finger.
    offset = object - pointer_world(script);
}

engine::Vec3 DragCore::target(const engine::Script& script) const { return pointer_world(script) + offset; }

void DragCore::follow(const engine::Script& script) const {
    const engine::Vec3 t = target(script);
    script.game_object().set_position({t.x, t.y, 0});
}

void DragCore::show_pointer(const engine::Script& script) { script.engine().set_cursor_visible(true); }

void DragCore::return_home(const engine::Script& script, const engine::Vec3& home) {
    // Home is a local position while follow() writes world ones, so under a parent that has moved
    // the object returns to its place on that parent.
    script.game_object().set_local_position(home);
}

void DragCore::release(const engine::Script& script, const engine::Vec3& home) {
    show_pointer(script);
    return_home(script, home);
}

// ----------------------------------------------------------------------------
// Name-dependent arrow steps
// ----------------------------------------------------------------------------

void place_arrow(engine::Engine& engine, const ArrowSpot& spot) {
    arrow::point_at(engine, spot.x, spot.y);
    // An unset turn or size makes no call here, so a row that shrinks the arrow on press has to
    // name the size for the release as well.
    if (spot.turn) arrow::turn_to(engine, *spot.turn);
    if (spot.size) arrow::resize_to(engine, *spot.size);
}

namespace {
const NamedArrowSteps* steps_for(const std::vector<NamedArrowSteps>& table, const std::string& name) {
    // The object's name is a std::string, so this compares the characters and not the pointers;
    // the first matching row wins.
    const auto row = std::find_if(table.begin(), table.end(), [&](const NamedArrowSteps& r) { return name == r.name; });
    return row == table.end() ? nullptr : &*row;
}
}  // namespace

void arrow_on_press(const engine::Script& script, const std::vector<NamedArrowSteps>& table) {
    const NamedArrowSteps* row = steps_for(table, script.game_object().name());
    if (row && row->press) place_arrow(script.engine(), *row->press);
}

void arrow_on_release(const engine::Script& script, const std::vector<NamedArrowSteps>& table) {
    const NamedArrowSteps* row = steps_for(table, script.game_object().name());
    if (row && row->release) place_arrow(script.engine(), *row->release);
}

}  // namespace game
