#include "game/effects/arrow_effect.hpp"

namespace game {

void ArrowEffect::start() {
    engine::tween::scale_to(game_object(),
                            {{"x", 0.98}, {"loopType", "pingPong"}, {"speed", 0.1}, {"easeType", "linear"}});
}

}  // namespace game
