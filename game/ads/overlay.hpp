#pragma once
// Loading overlays are laid out as root -> panel -> the object carrying the
// overlay script and its animation; the animation's last event hides the
// whole overlay by deactivating the root.
#include "engine/scene/game_object.hpp"

namespace game::overlay {

// Deactivates the parent of the object's parent; a Fault when there is none.
void hide_root_of(engine::GameObject& script_object);

}  // namespace game::overlay
