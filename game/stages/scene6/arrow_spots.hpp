#pragma once
// Where the guide arrow stands, and how it is turned and sized, for each
// target of the baking stage. The scene places the targets where the
// arrow's tip lands. While a bowl is held the generic drag script moves the
// arrow itself (to the oven and back).
#include "game/input/drag_core.hpp"

namespace game::scene6 {

inline constexpr float resting_turn = 5.7f;
// Drawn smaller where it points into the oven or at the oven's controls.
inline constexpr float oven_size = 0.5434315f;
inline constexpr float controls_size = 0.7174202f;

// Lying on its side, pointing right at the door button.
inline constexpr ArrowSpot at_door_button{-4.26f, -2.33f, 92.65f, controls_size};
inline constexpr ArrowSpot at_oven_switch{-2.88f, 2.85f, 32.3f};
inline constexpr ArrowSpot at_door_handle{-0.17f, 2.27f, resting_turn};
inline constexpr ArrowSpot at_bowl_in_oven{0.12f, 1.03f, {}, oven_size};
// Out of view once the cake is out.
inline constexpr float parked_y = 1.03f;

}  // namespace game::scene6
