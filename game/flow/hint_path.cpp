/*
 * Works out where a hint's hand is for a given progress, and turns shapes into their words and
 * back. A line spends the whole range on the eased travel; the other shapes travel until
 * travel_share, then swing round the end by sines and cosines of one angle. That angle runs
 * through whole turns, so the work starts and ends exactly at the end point, with no jump where it
 * joins the travel.
 */
#include "game/flow/hint_path.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {
struct Named {
    HintShape shape;
    const char* name;
};
constexpr Named names[] = {
    {HintShape::line, "line"}, {HintShape::stir, "stir"}, {HintShape::spread, "spread"}, {HintShape::rub, "rub"}};

constexpr float stir_radius = 0.35f;
constexpr float work_reach = 0.6f;  // how far spreading and rubbing go either side
constexpr float rub_rise = 0.2f;
constexpr float turns = 2;

float ease_out(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

std::optional<HintShape> hint_shape_named(const std::string& name) {
    for (const Named& n : names)
        if (name == n.name) return n.shape;
    return std::nullopt;
}

const char* hint_shape_name(HintShape shape) {
    for (const Named& n : names)
        if (n.shape == shape) return n.name;
    return "line";
}

engine::Vec3 hint_point(HintShape shape, const engine::Vec3& start, const engine::Vec3& end, float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (shape == HintShape::line) return engine::lerp(start, end, ease_out(p));
    // At p = 0.2 half the travel time is over, and easing puts the hand 0.75 of the way along.
    if (p < travel_share) return engine::lerp(start, end, ease_out(p / travel_share));
    const float work = (p - travel_share) / (1 - travel_share);
    const float angle = 2 * std::numbers::pi_v<float> * turns * work;
    switch (shape) {
        case HintShape::stir:
            // Twice round an oval that hangs from the place, starting and ending there.
            return end + engine::Vec3{stir_radius * std::sin(angle), stir_radius * (std::cos(angle) - 1) * 0.5f, 0};
        case HintShape::spread: return end + engine::Vec3{work_reach * std::sin(angle), 0, 0};
        case HintShape::rub:
            // The doubled angle lifts the hand twice for each swing along x, so it crosses the
            // place again and again instead of rubbing along one slanted line.
            return end + engine::Vec3{work_reach * std::sin(angle), rub_rise * std::sin(2 * angle), 0};
        case HintShape::line: break;
    }
    return end;
}

}  // namespace game
