/*
 * Blends linearly between two colours over a span of time; starting a fade only replaces the
 * endpoints and resets the clock that advance() moves.
 */
#include "engine/media/screen_veil.hpp"

#include <algorithm>

namespace engine {

Color ScreenVeil::colour() const {
    // Also catches a length of 0, before the division below.
    if (elapsed_ >= seconds_) return to_;
    const float p = static_cast<float>(elapsed_ / seconds_);
    return {lerp(from_.r, to_.r, p), lerp(from_.g, to_.g, p), lerp(from_.b, to_.b, p), lerp(from_.a, to_.a, p)};
}

void ScreenVeil::fade_to(const Color& to, double seconds) {
    // Read before the endpoints change, so an interrupted fade continues from the colour now
    // shown.
    from_ = colour();
    // From clear, only the alpha changes: a clear veil has no colour to blend from.
    if (from_.a <= 0) from_ = {to.r, to.g, to.b, 0};
    to_ = to;
    seconds_ = std::max(0.0, seconds);
    elapsed_ = 0;
}

void ScreenVeil::advance(double dt) { elapsed_ = std::min(elapsed_ + dt, seconds_); }

void ScreenVeil::scene_loaded() {
    if (!scene_fade_in_) return;
    Color start = colour();
    if (start.a <= 0) start = {scene_fade_in_->from.r, scene_fade_in_->from.g, scene_fade_in_->from.b, 1};
    from_ = start;
    to_ = {start.r, start.g, start.b, 0};
    seconds_ = scene_fade_in_->seconds;
    elapsed_ = 0;
}

}  // namespace engine
