/*
 * Moves, hides and removes the guide arrow, and works out which object its tip is at. No state is
 * kept here: each call looks the arrow up again by name. Position, angle and size go through
 * "Arrow", while tint, removal and the tip go through "arrow". The search for the object pointed
 * at builds on the tip and gives null when there is none.
 */
#include "game/flow/guide_arrow.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"

namespace game::arrow {

namespace {
// An axis adds 0 while the point is within the box's range on it: 3 right of and 4 above the box
// gives 5, inside gives 0.
float distance_in_plane(const engine::Vec3& point, const engine::Bounds& box) {
    const float dx = std::max({box.min.x - point.x, 0.0f, point.x - box.max.x});
    const float dy = std::max({box.min.y - point.y, 0.0f, point.y - box.max.y});
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void point_at(engine::Engine& e, float x, float y) { e.find_active("Arrow").set_local_position({x, y, 0}); }

void turn_to(engine::Engine& e, float degrees) { e.find_active("Arrow").set_rotation({0, 0, degrees}); }

void resize_to(engine::Engine& e, float s) { e.find_active("Arrow").set_local_scale({s, s, s}); }

// Only the tint changes, so the object stays active and show can find it again.
void hide(engine::Engine& e) { e.find_active("arrow").get<engine::Sprite>().tint = {1, 1, 1, 0}; }

void show(engine::Engine& e) { e.find_active("arrow").get<engine::Sprite>().tint = {1, 1, 1, 1}; }

void park(engine::Engine& e, float y) { point_at(e, 20, y); }

void remove(engine::Engine& e) { e.destroy(e.find_active("arrow")); }

// Does nothing when no active arrow is found.
void retire(engine::Engine& e) {
    if (engine::GameObject* arrow = e.find_active_or_null("arrow")) arrow->get<engine::Sprite>().set_enabled(false);
}

std::optional<engine::Vec3> tip(const engine::Engine& e) {
    const engine::GameObject* arrow = e.find_active_or_null("arrow");
    if (!arrow) return std::nullopt;
    const auto* sprite = arrow->try_get<engine::Sprite>();
    if (!sprite || !sprite->is_live() || sprite->tint.a <= 0) return std::nullopt;
    // The middle of the sprite's bottom edge, relative to its pivot: a centred pivot and a size of
    // 2 by 4 give (0, -2).
    const engine::Vec3 tip{(0.5f - sprite->pivot.x) * sprite->size.x, -sprite->pivot.y * sprite->size.y, 0};
    return arrow->world_matrix().transform_point(tip);
}

const engine::GameObject* pointed_at(const engine::Engine& e) {
    const std::optional<engine::Vec3> at = tip(e);
    if (!at) return nullptr;
    const engine::GameObject* nearest = nullptr;
    // By distance to the collider's box, then the frontmost, then by distance to its middle.
    constexpr float far = std::numeric_limits<float>::max();
    // Tuples compare left to right, so depth counts only at equal distance, as when the tip lies
    // inside several boxes. The starting value is also the limit: a box farther than
    // pointing_reach cannot win.
    std::tuple<float, float, float> nearest_distance{pointing_reach, far, far};
    for (const auto& object : e.objects()) {
        if (!object->is_live()) continue;
        const auto* collider = object->try_get<engine::Collider>();
        if (!collider || !collider->is_live() || collider->is_trigger) continue;
        const engine::Bounds box = collider->world_bounds();
        const std::tuple<float, float, float> d{distance_in_plane(*at, box), box.min.z, length(*at - box.center())};
        if (d < nearest_distance) {
            nearest = object.get();
            nearest_distance = d;
        }
    }
    return nearest;
}

}  // namespace game::arrow
