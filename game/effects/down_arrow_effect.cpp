#include "game/effects/down_arrow_effect.hpp"

namespace game {

// The bob is in world space around where the object is when it starts; the
// target lies in the plane z = 0.
void DownArrowEffect::start() {
    const engine::Vec3 at = game_object().position();
    engine::tween::move_to(game_object(), {.position = engine::Vec3{at.x, at.y - 0.2f, 0},
                                           .time = 0.5,
                                           .ease = engine::Ease::EaseOutSine,
                                           .loop = engine::LoopType::PingPong});
}

}  // namespace game
