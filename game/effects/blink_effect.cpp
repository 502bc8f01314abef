#include "game/effects/blink_effect.hpp"

#include "engine/media/sprite.hpp"

namespace game {

namespace {
// A phase drawn as 0 s still lasts one frame, so each tint is on screen.
engine::WaitAwaiter wait_phase(float seconds) {
    return seconds > 0 ? engine::wait_seconds(seconds) : engine::next_frame();
}
}  // namespace

void BlinkEffect::start() { start_sequence(blink(), "BlinkEffect.blink"); }

engine::Sequence BlinkEffect::blink() {
    set_alpha(0);
    time = random().value();
    co_await wait_phase(time);
    set_alpha(1);
    time = random().value();
    co_await wait_phase(time);
    start_sequence(blink(), "BlinkEffect.blink");
}

// The sprite is looked up at each step: a missing one stops the flicker.
void BlinkEffect::set_alpha(float alpha) const { game_object().get<engine::Sprite>().tint = {1, 1, 1, alpha}; }

}  // namespace game
