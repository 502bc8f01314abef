#pragma once
// The zone inside the oven: the bowl of batter, brought in by the child,
// is taken and shown standing in the oven, and the door button comes next.
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class CollisionScriptScene6 : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene6";
    static void reflect(engine::ClassBuilder<CollisionScriptScene6>& c);

    // --- set in the scene ---
    engine::Ref<engine::GameObject> ovenbaowl;  // the bowl standing in the oven, hidden at start

private:
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
