#pragma once
// Drag hints for a child who does not know what to do: set in each stage's
// scene on the guide arrow's carrier "Arrow". Once nothing has touched the
// screen for `idle_seconds`, and the guide arrow is in sight pointing at an
// object with a DragGoal (a thing to drag, not a button to tap), the drag
// hint (DragHint) shows that object's way to its goal, again and again. Any
// touch takes the hint away; the idle time starts again when it ends. An
// arrow pointing at a button keeps showing the plain arrow alone.
//
// The setting "guide_hints" (default on) turns the hints off: then no hint
// is given (one showing is taken away).
#include "engine/script/script.hpp"

namespace game {

class DragGoal;
class DragHint;

class GuideHints : public engine::Script {
public:
    static constexpr const char* class_name = "GuideHints";
    static void reflect(engine::ClassBuilder<GuideHints>&) {}
    static constexpr double idle_seconds = 2;

private:
    void start() override;
    void update() override;

    bool touching() const;
    // The goal of the object the arrow points at, or null.
    const DragGoal* goal_pointed_at() const;
    DragHint& hint();
    void take_away_hint();

    double last_touch_ = 0;
};

// Whether the setting "guide_hints" is on (the default).
bool guide_hints_on(engine::Engine& e);

}  // namespace game
