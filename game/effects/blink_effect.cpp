#include "game/effects/blink_effect.hpp"

#include "engine/media/sprite.hpp"

namespace game {

void BlinkEffect::start() { start_sequence(blink(), "BlinkEffect.blink"); }

engine::Sequence BlinkEffect::blink() {
    set_alpha(0);
    time = random().value();
    co_await engine::wait_seconds(time);
    set_alpha(1);
    time = random().value();
    co_await engine::wait_seconds(time);
    start_sequence(blink(), "BlinkEffect.blink");
}

// The sprite is looked up at each step: a missing one stops the flicker.
void BlinkEffect::set_alpha(float alpha) const { game_object().get<engine::Sprite>().tint = {1, 1, 1, alpha}; }

}  // namespace game
