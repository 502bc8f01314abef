#pragma once
// Rubbing with a held tool: while the tool's origin is inside a fixed
// rectangle of the world, every drag call is one step of a cross-fade, one
// hundredth of tint alpha, whether the tool moves or not. Alphas are never
// clamped: a fading sprite ends just below 0, which is how a stage knows the
// fade is over and moves on.
#include "engine/core/math.hpp"
#include "engine/media/sprite.hpp"

namespace game {

// Where the tool's origin must be for a step (all four bounds excluded).
struct RubArea {
    float left, right, bottom, top;

    bool contains(const engine::Vec3& p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
};

inline constexpr float rub_step = 0.01f;

// The fading sprite has gone below 0: nothing is left to fade.
inline bool faded_out(const engine::Sprite& fading) { return fading.tint.a < 0; }

// One step: the fading sprite's tint becomes (1, 1, 1, a - step) and the
// rising one's (1, 1, 1, c + step).
inline void cross_fade_step(engine::Sprite& fading, engine::Sprite& rising) {
    fading.tint = {1, 1, 1, fading.tint.a - rub_step};
    rising.tint = {1, 1, 1, rising.tint.a + rub_step};
}

}  // namespace game
