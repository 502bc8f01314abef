#pragma once
// Registers every scene-script class of the game (and the engine's own
// components) under the names the scene files use.
namespace engine {
class Engine;
}

namespace game {
void register_game_scripts();
// What the game sets on each engine it runs in, once its settings are read
// and before the first scene: presses on things that are not ready yet
// answer with a wobble, and the sound switches are set as the settings
// have them.
void set_up_engine(engine::Engine& e);
}
