#pragma once
// Stage controllers make an object draggable from its sprite button's press
// message. An object the child can press again (after dropping it in the
// wrong place, say) must not pile up drag scripts: a zone that sets it down
// takes one drag script away, and any other left on it would go on moving it.
#include "engine/scene/game_object.hpp"
#include "game/input/drag.hpp"

namespace game {

// The object's generic drag script; one is added only when it carries none.
Drag& make_draggable(engine::GameObject& object);

}  // namespace game
