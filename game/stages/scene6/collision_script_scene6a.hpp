#pragma once
// The zone outside the oven: the baked cake, carried out by the child, is
// shown on the worktop, where its dashed outline showed while it was held
// (the zone's own sprite); two seconds later the next button comes in.
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class CollisionScriptScene6a : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene6a";
    static void reflect(engine::ClassBuilder<CollisionScriptScene6a>& c);

    // The stage-complete flourish, a delayed call two seconds after the cake is out.
    void move();
    // Scene 7 loads.
    void nxtbtn();

    // --- set in the scene ---
    engine::Ref<engine::GameObject> bakedbaowl;  // the baked cake on the worktop, hidden at start

private:
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
