#pragma once
// The game in a window, from SDL's start to the window's close: the window
// module's run (see window_module.hpp).
#include <chrono>

#include "app/window_module.hpp"

namespace app {

// Played by the player, or by play when given; the exit status.
int run_windowed(const Options& options, const GameFiles& files, const Player* play,
                 std::chrono::steady_clock::time_point started);

}  // namespace app
