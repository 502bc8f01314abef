/*
 * From a rest angle of 0, one unlooped tween turns 15005 degrees, which at 20 a second takes about
 * 750 s.
 */
#include "game/effects/rotation.hpp"

namespace game {

void Rotation::start() {
    game_object().rotate({0, 0, 5});
    engine::tween::rotate_to(game_object(), {.z = -15000.0, .speed = 20.0, .ease = engine::Ease::Linear});
}

}  // namespace game
