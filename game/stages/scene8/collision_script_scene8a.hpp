#pragma once
// The strap zone on the cake. The strap bars ("Bars") dropped into it are
// laid on the cake as `bars`; the leveler passing over them then brings out
// the chosen strap's pattern (its first child) and `bars` is lifted off, back
// to where the piece lay.
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class Scene8;

class CollisionScriptScene8a : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene8a";
    static void reflect(engine::ClassBuilder<CollisionScriptScene8a>& c);

    // --- set in the scene ---
    engine::Ref<Scene8> s8;
    engine::Ref<engine::GameObject> bars;  // hidden at start

private:
    void on_trigger_enter(engine::Collider& other) override;

    void piece_arrives(engine::GameObject& piece);
    void leveler_arrives(engine::GameObject& leveler);
};

}  // namespace game
