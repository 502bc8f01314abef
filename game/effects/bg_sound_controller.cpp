/*
 * The static reference, claimed in awake, decides which copy lives.
 */
#include "game/effects/bg_sound_controller.hpp"

#include <memory>

namespace game {

void BgSoundController::awake() {
    // A later copy must return here, or it would replace the survivor.
    if (instance && instance.get() != this) {
        destroy(game_object());
        return;
    }
    instance = engine::Ref<BgSoundController>(std::static_pointer_cast<BgSoundController>(shared_from_this()));
    engine().keep_alive(game_object());
}

}  // namespace game
