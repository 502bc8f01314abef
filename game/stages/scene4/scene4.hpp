#pragma once
// The mixing stage's controller. Its methods are bound to the sprite buttons
// of the four eggs, the dropped egg that is cracked, the chocolate bowl, the
// mixing machine, the machine's switch and the next button, and two of them
// run as its own delayed calls. The stage's progress lives in the scene:
// which objects are active, which buttons are enabled, which objects carry a
// drag script, and the egg zone's count of eggs.
#include <vector>

#include "engine/script/script.hpp"
#include "game/stages/scene4/collision_script_scene4a.hpp"

namespace game {

class Scene4 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene4";
    static void reflect(engine::ClassBuilder<Scene4>& c);

    void egg();
    void egg2();
    void egg3();
    void egg4();
    void eggUP();
    // Cracks the egg that has just been dropped; nothing before the first one.
    void movment();
    void sound();
    void baowlpress();
    void baowlup();
    void mixingmachine();
    void micxmachineUP();
    void machineBtn();
    void arrowOn();
    void machineoffBtn();
    void nxtbtn();

    // --- set in the scene ---
    engine::Ref<engine::GameObject> chococollider;  // the chocolate bowl's zone
    engine::Ref<engine::GameObject> mixCollider;    // the mixing machine's zone
    engine::Ref<engine::GameObject> machine;        // the machine standing in the bowl
    engine::Ref<engine::GameObject> eggcollider;    // the egg zone
    engine::Ref<CollisionScriptScene4a> s4;         // the egg zone's script: its count and dropped eggs
    engine::Ref<engine::GameObject> eggAnim;        // the crack, shown while an egg cracks
    std::vector<engine::Ref<engine::GameObject>> eggs;  // what egg k leaves in the bowl, at [k - 1]
    engine::Ref<engine::GameObject> layers;         // the batter, stirred while the machine runs
    engine::Ref<engine::GameObject> lastlayer;      // the finished batter

private:
    // The crack of the egg just dropped, started when its second move ends.
    engine::Sequence StartAnimWork();

    void take_egg(const char* name);
    void open_after_egg(int k);
};

}  // namespace game
