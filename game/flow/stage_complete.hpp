#pragma once
// The stage-complete flourish: the next button "NxtBtn" slides in a straight
// line to world x = 4, the "EndPar" particles start and "EndSound" plays, all
// at once. Stages that add a step in between call the three parts in turn.
#include <optional>

#include "engine/engine.hpp"

namespace game::flourish {

// Move tween of "NxtBtn": "x" 4.0, then "time" if given, then "easeType" linear.
void slide_in_next_button(engine::Engine& e, std::optional<float> time = std::nullopt);
void start_particles(engine::Engine& e);
void play_sound(engine::Engine& e);
// The guide arrow retired for good (see arrow::retire), then all three, in that order.
void stage_complete(engine::Engine& e, std::optional<float> time = std::nullopt);

}  // namespace game::flourish
