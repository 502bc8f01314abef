#include "game/flow/game_manager.hpp"

namespace game {

// Main thread only, so the lazy creation needs no lock.
GameManager& GameManager::Instance() {
    if (!instance) instance.reset(new GameManager());
    return *instance;
}

}  // namespace game
