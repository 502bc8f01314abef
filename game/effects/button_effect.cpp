#include "game/effects/button_effect.hpp"

namespace game {

// The turn comes first so that the swing is centred on the rest angle.
void ButtonEffect::start() {
    game_object().rotate({0, 0, 5});
    engine::tween::rotate_to(game_object(),
                             {.z = -5.0, .speed = 45.0, .ease = engine::Ease::Linear, .loop = engine::LoopType::PingPong});
}

}  // namespace game
