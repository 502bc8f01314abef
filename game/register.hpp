#pragma once
// Registers every scene-script class of the game (and the engine's own
// components) under the names the scene files use.
namespace game {
void register_game_scripts();
}
