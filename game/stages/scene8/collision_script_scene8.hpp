#pragma once
// The matt zone on the cake. The matt piece ("scaleing") dropped into it is
// laid on the cake as `desig`; the leveler passing over it then brings out
// the chosen matt's pattern (its first child) and `desig` is lifted off, back
// to where the piece lay.
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class Scene8;

class CollisionScriptScene8 : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene8";
    static void reflect(engine::ClassBuilder<CollisionScriptScene8>& c);

    // --- set in the scene ---
    engine::Ref<engine::GameObject> desig;  // hidden at start
    engine::Ref<Scene8> s8;

private:
    void on_trigger_enter(engine::Collider& other) override;

    void piece_arrives(engine::GameObject& piece);
    void leveler_arrives(engine::GameObject& leveler);
};

}  // namespace game
