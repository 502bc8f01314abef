#pragma once
// Where the guide arrow stands for each target of the cutting stage. The
// arrow is never turned here: it points straight down, and the scene puts
// each target under its tip.
#include "game/input/drag_core.hpp"

namespace game::scene7 {

// The knife lying at the cake's left side, ready for the third cut.
inline constexpr ArrowSpot at_knife_beside_cake{-3.1f, -0.07f};
// The top piece of the stack on the shelf; also where a finished cream layer
// sends the arrow, since the next piece to take is there.
inline constexpr ArrowSpot at_shelf_stack{-1.96f, 1.25f};
// Just above the cake being built up on the tray: where pieces and the cream knife go.
inline constexpr ArrowSpot over_tray{0.76f, 1.14f};
// The side pieces waiting on their saucer.
inline constexpr ArrowSpot at_side_pieces{3.63f, -0.32f};
// The cream knife standing in its bowl, first low on its blade, later on its handle.
inline constexpr ArrowSpot at_cream_knife_blade{-3.01f, -0.36f};
inline constexpr ArrowSpot at_cream_knife_handle{-2.56f, 0.36f};

// Out of view once the stage is complete.
inline constexpr float parked_y = -1.08f;

}  // namespace game::scene7
