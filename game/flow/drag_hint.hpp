#pragma once
// The drag hint: a small hand that travels from an object the child must
// drag to the place it must go, and shows the stirring, spreading or rubbing
// there. GuideHints decides when it shows and for which object; this draws
// it. Its state is public so that anything reading the scene (a player that
// follows the guide, a test) sees the path:
//
//   the object "DragHint" (made at the first hint, then kept), its DragHint:
//     given          a hint shows (false: none, or taken away by a touch)
//     start, end     world points: where the finger takes the object, and
//                    where it must go
//     shape          line, stir, spread or rub (game/flow/hint_path.hpp)
//     progress       how far the hand is along the current showing
//   hint_point(shape, start, end, p) for p from 0 to 1 is the whole path;
//   for tool work, p from `travel_share` to 1 is the motion to repeat at
//   `end` until the guide moves on.
//
// The guide arrow's tip is game::arrow::tip (game/flow/guide_arrow.hpp).
//
// A hint once given repeats: the hand travels for `travel_seconds`, is gone
// for `pause_seconds`, and travels again, until it is taken away.
#include <string>

#include "engine/script/script.hpp"
#include "game/flow/hint_path.hpp"

namespace game {

class DragGoal;

class DragHint : public engine::Script {
public:
    static constexpr const char* class_name = "DragHint";
    static void reflect(engine::ClassBuilder<DragHint>&) {}
    // The name of the object that carries it, made by GuideHints.
    static constexpr const char* object_name = "DragHint";
    static constexpr double travel_seconds = 1.6;
    static constexpr double pause_seconds = 1.8;

    // Gives the hint for the goal's object; the same object again goes on
    // where it is, another starts afresh.
    void give(const DragGoal& goal);
    // Takes the hint away at once.
    void take_away();

    // --- what the hint shows ---
    bool given = false;
    std::string object;  // the object to drag
    engine::Vec3 start{};
    engine::Vec3 end{};
    HintShape shape = HintShape::line;
    // Along the current showing, 0 to 1; 0 while the hand is gone between showings.
    float progress = 0;

private:
    void update() override;
    void place_hand();

    double since_given_ = 0;
};

}  // namespace game
