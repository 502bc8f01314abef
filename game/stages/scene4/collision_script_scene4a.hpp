#pragma once
// The egg zone of the mixing stage, at the rim of the mixing bowl. Each egg
// that arrives is taken from the finger and replaced by its dropped look,
// the count of eggs goes up, and the blinking pointer "BrokeArrow" asks for
// the tap that cracks it.
#include <array>

#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class CollisionScriptScene4a : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene4a";
    static void reflect(engine::ClassBuilder<CollisionScriptScene4a>& c);

    // The four eggs the child carries here, egg k at [k - 1].
    static constexpr std::array<const char*, 4> egg_names = {"Egg1", "Egg2", "Egg3", "Egg4"};

    // --- set in the scene: the dropped look of egg 1 to 4, inactive until it arrives ---
    engine::Ref<engine::GameObject> egg1;
    engine::Ref<engine::GameObject> egg2;
    engine::Ref<engine::GameObject> egg3;
    engine::Ref<engine::GameObject> egg4;
    // Arrivals so far: the k-th egg to arrive makes it k. Never goes down.
    int eggCount = 0;

    // The dropped look of egg k (1 to 4).
    engine::GameObject& dropped_egg(int k) const;

private:
    void on_trigger_enter(engine::Collider& other) override;
    void egg_arrives(engine::GameObject& egg, int k);
};

}  // namespace game
