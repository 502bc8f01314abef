#pragma once
// Stirring, creaming and leveling share one pattern: while the origin of a
// held tool lies inside a fixed rectangle, every drag frame moves a sprite's
// tint alpha by one hundredth, whether the tool moves or not. The progress
// lives in those alphas, which are never clamped (they run past 0 and 1),
// and "finished" is the engine's approximate colour equality with opaque
// white, which the 100th step of 0.01 from 0 meets in single precision.
#include <string>

#include "engine/engine.hpp"
#include "engine/media/sprite.hpp"

namespace game {

// The flour bowl's pour uses the same rectangle, without the alphas.
struct ToolArea {
    float left, right, bottom, top;

    // Strictly inside: a tool on an edge does not count.
    bool holds(const engine::Vec3& origin) const {
        return origin.x > left && origin.x < right && origin.y > bottom && origin.y < top;
    }
};

inline constexpr float tint_step = 0.01f;

// The sprite of the active object of that name; a missing one stops the handler.
engine::Sprite& sprite_of(engine::Engine& e, const std::string& name);

// The tint becomes white with its alpha moved by delta.
void step_alpha(engine::Sprite& sprite, float delta);

// The tint is (1, 1, 1, 1) within the engine's colour tolerance.
bool shows_opaque(const engine::Sprite& sprite);

}  // namespace game
