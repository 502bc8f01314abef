#include "game/effects/loop_rotate.hpp"

namespace game {

// Three turns, then the loop starts again from the start angle.
void LoopRotate::start() {
    engine::tween::rotate_to(game_object(),
                             {{"z", -1080.0}, {"loopType", "loop"}, {"speed", 45.0}, {"easeType", "linear"}});
}

}  // namespace game
