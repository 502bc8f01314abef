#pragma once
// The controls every screen has besides its own: on the title the sound and
// music switches. The scene files place them; the setting "pause_panel" (on
// by default) switches them all off.
#include "engine/engine.hpp"

namespace game {

inline bool pause_panel_on(const engine::Engine& e) { return e.settings().flag("pause_panel", true); }

}  // namespace game
