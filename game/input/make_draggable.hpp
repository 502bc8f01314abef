#pragma once
// Stage scripts make an object draggable from its sprite button's press
// message. An object the child can press again (after dropping it in the
// wrong place, say) must not pile up drag scripts: the second would record
// its home after the first had already moved the object, and a zone that
// sets the object down takes only one drag script away.
#include "engine/scene/game_object.hpp"
#include "game/input/drag.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

// The object's drag script of that class (the generic one unless a stage
// names its own); one is added only when it carries none.
template <class DragScript = Drag>
DragScript& make_draggable(engine::GameObject& object) {
    if (DragScript* drag = object.try_get<DragScript>()) return *drag;
    return object.add<DragScript>();
}

// A piece whose turn has come: its sprite button is switched on and it gets
// its drag script, so the place where it lies becomes its home. Doing it
// again changes nothing.
inline void unlock_piece(engine::GameObject& piece) {
    enable_button(piece);
    make_draggable(piece);
}

}  // namespace game
