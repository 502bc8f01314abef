#pragma once
// The controls every screen has besides its own: on the title the sound and
// music switches, on scenes 1 to 9 the pause button with its panel, and a
// Back key that opens and closes panels. The scene files place the switches
// and the pause button; the setting "pause_panel" (on by default) switches
// them all off, and with it off Back only calls in the title's exit panel,
// on every frame it is held.
#include "engine/engine.hpp"

namespace game {

inline bool pause_panel_on(const engine::Engine& e) { return e.settings().flag("pause_panel", true); }

}  // namespace game
