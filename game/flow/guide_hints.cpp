#include "game/flow/guide_hints.hpp"

#include "engine/media/sprite.hpp"
#include "game/flow/drag_goal.hpp"
#include "game/flow/drag_hint.hpp"
#include "game/flow/guide_arrow.hpp"

namespace game {

namespace {
constexpr const char* hand_picture = "art/common/hint_hand.svg";
constexpr engine::Vec2 hand_size{0.9f, 0.9f};
// The fingertip, at the picture's top left, is the point that travels.
constexpr engine::Vec2 fingertip{0.3f, 0.95f};
// In front of the stage and its guide arrow, behind the loading overlays.
constexpr float hand_depth = -2;

// Within the arrow's reach of where it goes.
bool arrived(const DragGoal& goal) { return length(goal.end_place() - goal.start_place()) < arrow::pointing_reach; }
}  // namespace

bool guide_hints_on(engine::Engine& e) { return e.settings().flag("guide_hints", true); }

void GuideHints::start() { last_touch_ = clock_time(); }

void GuideHints::update() {
    // Idle by the stage's own time, so that a pause does not count.
    if (touching()) last_touch_ = clock_time();
    const bool idle = clock_time() - last_touch_ >= idle_seconds;
    const DragGoal* goal = guide_hints_on(engine()) && idle ? goal_pointed_at() : nullptr;
    if (goal) hint().give(*goal);
    else take_away_hint();
}

void GuideHints::take_away_hint() {
    if (auto* shown = find_or_null(DragHint::object_name)) shown->get<DragHint>().take_away();
}

bool GuideHints::touching() const { return input().mouse_button(0) || input().touch_count() > 0; }

const DragGoal* GuideHints::goal_pointed_at() const {
    // An arrow at a button, even one beside a thing to drag, stays a plain arrow.
    const engine::GameObject* pointed = arrow::pointed_at(engine());
    const auto* goal = pointed ? pointed->try_get<DragGoal>() : nullptr;
    // A thing already where it goes has only its tool work left to show.
    if (!goal || (goal->shape == HintShape::line && arrived(*goal))) return nullptr;
    return goal;
}

DragHint& GuideHints::hint() {
    if (auto* shown = find_or_null(DragHint::object_name)) return shown->get<DragHint>();
    engine::GameObject& hand = engine().create_object(DragHint::object_name);
    hand.set_position({0, 0, hand_depth});
    auto& sprite = hand.add<engine::Sprite>();
    sprite.image = hand_picture;
    sprite.size = hand_size;
    sprite.pivot = fingertip;
    sprite.tint.a = 0;
    return hand.add<DragHint>();
}

}  // namespace game
