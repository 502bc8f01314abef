#include "game/effects/loop_rotate.hpp"

namespace game {

// Three turns, then the loop starts again from the start angle.
void LoopRotate::start() {
    engine::tween::rotate_to(game_object(),
                             {.z = -1080.0, .speed = 45.0, .ease = engine::Ease::Linear, .loop = engine::LoopType::Loop});
}

}  // namespace game
