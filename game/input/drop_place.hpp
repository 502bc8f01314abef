#pragma once
// Where a held object is to go can be shown while the finger holds it: the
// place carries a sprite, switched off in its scene file (a dashed outline),
// that shows from the press until the release. An object taken there while
// held never sees its release, so the zone that takes it hides the outline.
#include "engine/scene/game_object.hpp"
#include "game/input/drag.hpp"

namespace game {

// The place's sprite shows from each press of the drag script's object
// until its release.
void show_drop_place_while_held(Drag& drag, engine::GameObject& place);

// The place's sprite is switched off, once the object has arrived there.
void hide_drop_place(engine::GameObject& place);

}  // namespace game
