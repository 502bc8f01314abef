#pragma once
// The drop zones of the chocolate stage: the burner, the pan's place on the
// burner and the pan's inside. Each zone knows all three arrivals and does
// whichever matches; only the zone of the current step is active, so in
// play the lighter meets the burner, the pan its place and the chocolate
// bar the pan.
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class CollisionScriptScene3 : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene3";
    static void reflect(engine::ClassBuilder<CollisionScriptScene3>& c);

    // --- set in the scene; a zone needs only the ones its arrival uses ---
    engine::Ref<engine::GameObject> stovefire;  // the burner flame
    engine::Ref<engine::GameObject> pan;        // the pan standing on the burner
    engine::Ref<engine::GameObject> choco;      // the chocolate lying in the pan
    engine::Ref<engine::GameObject> layer;      // the melted layer, flat at start

private:
    void on_trigger_enter(engine::Collider& other) override;

    void lighter_arrives(engine::GameObject& lighter);
    void pan_arrives(engine::GameObject& arriving_pan);
    void chocolate_arrives(engine::GameObject& bar);
};

}  // namespace game
