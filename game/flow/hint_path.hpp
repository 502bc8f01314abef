#pragma once
// The way a drag hint's hand travels from the object to where it must go.
// Every shape first travels in a straight line from `start` to `end`; the
// shapes of tool work then go on showing that work round `end`, from
// progress `travel_share` to 1, a motion that may be repeated over and over
// (it ends where it began).
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace game {

enum class HintShape {
    line,    // only the travel: drop the object there
    stir,    // then two circles round the place, as a spoon stirs
    spread,  // then back and forth along x, as a knife spreads cream
    rub,     // then a zigzag over the place, as a tool rubs a surface
};

// The part of a showing spent travelling when tool work follows.
inline constexpr float travel_share = 0.4f;

// "line", "stir", "spread" or "rub"; nothing for any other word.
std::optional<HintShape> hint_shape_named(const std::string& name);
const char* hint_shape_name(HintShape shape);

// Where the hand is at progress p (0 to 1) of one showing.
engine::Vec3 hint_point(HintShape shape, const engine::Vec3& start, const engine::Vec3& end, float p);

}  // namespace game
