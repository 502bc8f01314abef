#pragma once
// The pour zone of the pouring stage, which drives the whole stage: the
// moment the child brings the bowl of batter onto the tin, the bowl is set
// down above it, tips and pours, the batter spreads in the tin, the bowl
// slides aside, and five seconds after the drop the next button comes in.
//
// The zone is active from the start, so it only takes what the child is
// dragging: an object that carries no drag script (the loading overlay, the
// next button) is left where it is.
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class CollisionScriptScene5 : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene5";
    static void reflect(engine::ClassBuilder<CollisionScriptScene5>& c);

    // The stage-complete flourish, a delayed call five seconds after the drop.
    void move();
    // Scene 6 loads.
    void nxtbtn();

    // --- set in the scene ---
    // The batter: [0] in the bowl, [1] the stream into the tin, [2] in the tin.
    std::vector<engine::Ref<engine::GameObject>> layers;

private:
    void on_trigger_enter(engine::Collider& other) override;

    void pour(engine::GameObject& bowl);
};

}  // namespace game
