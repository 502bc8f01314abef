/*
 * Sets up one repeating linear tween at start, so the script needs no update.
 */
#include "game/effects/arrow_effect.hpp"

namespace game {

void ArrowEffect::start() {
    engine::tween::scale_to(game_object(),
                            {.x = 0.98, .speed = 0.1, .ease = engine::Ease::Linear, .loop = engine::LoopType::PingPong});
}

}  // namespace game
