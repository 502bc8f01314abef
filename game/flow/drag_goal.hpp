#pragma once
// Scene data on an object the child must drag: where it goes and how. The
// drag hints (GuideHints) read it; nothing else does, and it changes nothing
// of the drag itself. It is data, not a script: a press on its object before
// the object's turn still gets the wobble of a thing not ready.
//
//   {"type": "DragGoal", "target": "PanZone"}              to the target's place
//   {"type": "DragGoal", "to": [-1.6, 0.17], "shape": "stir"}   to a world point
//
// The place of a target is the centre of its collider, or its origin when
// it has none. `shape` is one of "line" (the default), "stir", "spread" and
// "rub" (game/flow/hint_path.hpp).
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/script/reflection.hpp"
#include "game/flow/hint_path.hpp"

namespace game {

class DragGoal : public engine::Component {
public:
    static constexpr const char* class_name = "DragGoal";
    static constexpr bool is_script = false;
    static void reflect(engine::ClassBuilder<DragGoal>& c);

    // --- set in the scene ---
    engine::Ref<engine::GameObject> target;
    std::optional<engine::Vec2> to;
    HintShape shape = HintShape::line;

    // Where a finger takes the object: the centre of its collider, else its origin.
    engine::Vec3 start_place() const;
    // Where the object must go; a Fault when the scene gives neither a target nor a point.
    engine::Vec3 end_place() const;

    std::vector<engine::SceneProblem> scene_problems(const engine::LoadedObjects& objects) const;

private:
    void parse_to(const nlohmann::json& j);
    void parse_shape(const nlohmann::json& j);
};

// The centre of the object's collider, or its origin without one.
engine::Vec3 place_of(const engine::GameObject& object);

}  // namespace game
