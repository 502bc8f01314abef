#pragma once
// Numbers as a reader of the output expects them: a float the scene set to
// 0.1 reads back as 0.1, not 0.10000000149011612, and game time reads 1.5
// rather than the 1.5000000000000004 that adding up frame steps gives.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace scripted {

using Json = nlohmann::ordered_json;

// Each coordinate written as the shortest decimal that reads back as the same float.
Json to_json(const engine::Vec3& v);
Json to_json(const engine::Color& c);

// A line of output stamped with the game time (to the microsecond) and the
// frame number.
Json stamped(double seconds, std::int64_t frame);

}  // namespace scripted
