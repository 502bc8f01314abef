/*
 * One ping-pong tween, begun at start, drives the whole pulse; z is left unset.
 */
#include "game/effects/scale_btn_effect.hpp"

namespace game {

void ScaleBtnEffect::start() {
    engine::tween::scale_to(
        game_object(),
        {.x = 1.1, .y = 1.1, .time = 0.5, .ease = engine::Ease::EaseOutElastic, .loop = engine::LoopType::PingPong});
}

}  // namespace game
