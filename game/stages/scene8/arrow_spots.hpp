#pragma once
// Where the guide arrow stands for each target of the decoration stage. The
// stage only points, shows and hides the arrow; its turn is set in the scene,
// which places each target where the arrow's tip lands.
#include "game/input/drag_core.hpp"

namespace game::scene8 {

inline constexpr ArrowSpot at_strap_piece{-2.35f, -1.06f};
inline constexpr ArrowSpot at_matt_piece{-2.35f, 0.25f};
// The top of the cake, where a held piece or the leveler goes.
inline constexpr ArrowSpot over_cake{0.19f, 1.31f};
inline constexpr ArrowSpot at_leveler{2.48f, 0.32f};

}  // namespace game::scene8
