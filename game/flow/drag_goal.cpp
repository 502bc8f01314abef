/*
 * Reads a drag goal from scene data, checks it, and answers where the drag starts and ends. The
 * parsers turn JSON into the optional point and the shape, and throw on a bad value. The place
 * methods compute their answer afresh at each call, so a target that has moved is found where it
 * is now.
 */
#include "game/flow/drag_goal.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/physics/collider.hpp"

namespace game {

void DragGoal::reflect(engine::ClassBuilder<DragGoal>& c) {
    c.field("target", &DragGoal::target)
        .json_field("to", &DragGoal::parse_to)
        .json_field("shape", &DragGoal::parse_shape)
        .scene_check(&DragGoal::scene_problems);
}

void DragGoal::parse_to(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error("to must be a world point [x, y]");
    to = engine::Vec2{j[0].get<float>(), j[1].get<float>()};
}

void DragGoal::parse_shape(const nlohmann::json& j) {
    // A value that is no string and a name that is unknown both end as nullopt, so one test
    // rejects both.
    const auto shape_named = j.is_string() ? hint_shape_named(j.get<std::string>()) : std::nullopt;
    if (!shape_named) throw std::runtime_error("shape must be \"line\", \"stir\", \"spread\" or \"rub\"");
    shape = *shape_named;
}

std::vector<engine::SceneProblem> DragGoal::scene_problems(const engine::LoadedObjects&) const {
    if (target.get() == nullptr && !to) return {{this, "target", "a drag goal needs a target or a point \"to\""}};
    return {};
}

engine::Vec3 place_of(const engine::GameObject& object) {
    if (const auto* collider = object.try_get<engine::Collider>()) return collider->world_bounds().center();
    return object.position();
}

engine::Vec3 DragGoal::start_place() const { return place_of(game_object()); }

engine::Vec3 DragGoal::end_place() const {
    // The point wins when the scene gives both; the target is dereferenced only without it.
    if (to) return {to->x, to->y, 0};
    return place_of(*target);
}

}  // namespace game
