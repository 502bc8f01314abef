#pragma once
// Where the guide arrow stands, and how it is turned and sized, for each
// target of the mixing stage. The scene places the targets where the arrow's
// tip lands. Spots without a turn keep the resting turn the arrow has from
// the scene file until the mixing machine turns it.
#include "game/input/drag_core.hpp"

namespace game::scene4 {

inline constexpr float resting_turn = 5.7f;
inline constexpr float machine_arrow_size = 0.5811146f;

inline constexpr ArrowSpot at_flour_bowl{-3.2f, 1.48f};
// The mixing bowl's opening, while the flour bowl, the chocolate bowl or the
// mixing machine is held.
inline constexpr ArrowSpot into_mixing_bowl{0.13f, 1.48f};
inline constexpr ArrowSpot into_mixing_bowl_upright{0.13f, 1.48f, resting_turn};
inline constexpr ArrowSpot at_eggs{3.33f, -0.34f};
inline constexpr ArrowSpot at_egg_zone{1.16f, 2.03f};
inline constexpr ArrowSpot at_chocolate_bowl{-3.49f, -0.56f};
inline constexpr ArrowSpot at_mixing_machine{2.6f, 1.07f, 46.55f};
// The machine's switch: before switching on, and once the machine is down
// in the bowl (the arrow keeps the turn and size of the first).
inline constexpr ArrowSpot at_switch_on{-0.75f, 2.67f, 53.61f, machine_arrow_size};
inline constexpr ArrowSpot at_switch_off{-0.7f, 1.32f};

}  // namespace game::scene4
