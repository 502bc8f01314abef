#pragma once
// The state of the scene as a player (or a test) would check it: every
// object of the scene and the kept-alive ones, active or not, with its
// transform, what it shows and which components it carries.
#include "app/scripted/json_numbers.hpp"
#include "engine/engine.hpp"

namespace scripted {

// {"scene": index, "objects": [...]}
Json dump_scene(const engine::Engine& engine);

}  // namespace scripted
