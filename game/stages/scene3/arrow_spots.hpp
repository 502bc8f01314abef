#pragma once
// Where the guide arrow stands, and how it is turned, for each target of the
// chocolate stage. The scene places the targets where the arrow's tip lands.
#include "game/input/drag_core.hpp"

namespace game::scene3 {

inline constexpr float resting_turn = 5.7f;

inline constexpr ArrowSpot at_stove_switch{-3, -1.97f, 52};
inline constexpr ArrowSpot at_lighter{3, -1.97f, 67};
// The burner, the pan's place on it and the pan's inside share one spot.
inline constexpr ArrowSpot over_burner{-1.56f, 1.39f, resting_turn};
inline constexpr ArrowSpot at_pan{4.09f, 1.39f, resting_turn};
inline constexpr ArrowSpot at_chocolate{-4.07f, 1.05f, resting_turn};
inline constexpr ArrowSpot at_spoon{-4.16f, -0.37f, resting_turn};
// While the spoon stirs the arrow points at the pan from its left, where it
// hides neither the pan nor the spoon's handle standing up out of it.
inline constexpr ArrowSpot beside_pan{-3.9f, -0.25f, 90};

}  // namespace game::scene3
