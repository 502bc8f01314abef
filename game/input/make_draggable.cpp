/*
 * Adds the generic drag script only where none is present, so repeated calls return the same one.
 */
#include "game/input/make_draggable.hpp"

namespace game {

Drag& make_draggable(engine::GameObject& object) {
    if (Drag* drag = object.try_get<Drag>()) return *drag;
    return object.add<Drag>();
}

}  // namespace game
