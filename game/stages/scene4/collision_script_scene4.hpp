#pragma once
// The two zones over the mixing bowl: the chocolate bowl's, where the bowl
// is set down and pours, and the mixing machine's, where the machine is
// replaced by the one standing in the bowl. Whatever the child drags in is
// taken from the finger and set down at the pouring place first; an object
// nobody drags (a button's collider, something carried by a tween) is left
// alone.
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class CollisionScriptScene4 : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene4";
    static void reflect(engine::ClassBuilder<CollisionScriptScene4>& c);

    // --- set in the scene; the chocolate zone needs layer and material, the mixer zone machine ---
    // [0] the chocolate in the chocolate bowl, [1] the chocolate in the mixing bowl.
    std::vector<engine::Ref<engine::GameObject>> layer;
    // What lies in the mixing bowl before the chocolate covers it: the flour and the four eggs.
    std::vector<engine::Ref<engine::GameObject>> material;
    // The mixing machine standing in the bowl.
    engine::Ref<engine::GameObject> machine;

private:
    void on_trigger_enter(engine::Collider& other) override;

    void pour_chocolate(engine::GameObject& bowl);
    void mount_machine(engine::GameObject& arriving_machine);
};

}  // namespace game
