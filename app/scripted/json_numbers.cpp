#include "app/scripted/json_numbers.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/decimal.hpp"

namespace scripted {

namespace {
double tidy_seconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// The shortest decimal that reads back as the same float.
double tidy(float value) {
    if (!std::isfinite(value)) return value;  // written as null by the JSON library
    return std::strtod(engine::shortest_decimal(value).c_str(), nullptr);
}
}  // namespace

Json to_json(const engine::Vec3& v) { return Json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

Json to_json(const engine::Color& c) { return Json::array({tidy(c.r), tidy(c.g), tidy(c.b), tidy(c.a)}); }

Json stamped(double seconds, std::int64_t frame) {
    Json line = Json::object();
    line["t"] = tidy_seconds(seconds);
    line["frame"] = frame;
    return line;
}

}  // namespace scripted
