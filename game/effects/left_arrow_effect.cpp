#include "game/effects/left_arrow_effect.hpp"

namespace game {

// The bob is in world space around where the object is when it starts; the
// target lies in the plane z = 0.
void LeftArrowEffect::start() {
    const engine::Vec3 at = game_object().position();
    engine::tween::move_to(game_object(), {.position = engine::Vec3{at.x + 0.2f, at.y, 0},
                                           .time = 0.3,
                                           .ease = engine::Ease::EaseOutSine,
                                           .loop = engine::LoopType::PingPong});
}

}  // namespace game
