#pragma once
// The chocolate stage's controller. Its methods are bound to the sprite
// buttons of the extractor, the stove switch, the lighter, the pan, the
// chocolate bar and the next button. Each step opens the next one: it
// enables the next button or drop zone, makes the held object draggable and
// points the guide arrow at where it must go. The stage keeps no state of
// its own: it lives in which buttons are on. A step's button goes off once
// the next step has begun, so the arrow never goes back; the lighter, pressed
// again before it has lit the burner, repeats its steps.
#include <vector>

#include "engine/script/script.hpp"

namespace game {

class Scene3 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene3";
    static void reflect(engine::ClassBuilder<Scene3>& c);

    void exautefunc();
    void stovebtn();
    void lighter();
    void lighterUP();
    void pan();
    void panUP();
    void choclate();
    void choclateUP();
    // Scene 4 loads three seconds later; the method returns at once.
    void nxtbtn();

    // --- set in the scene ---
    // The drop zones: [0] the burner, [1] the pan's place on it, [2] the pan's inside.
    std::vector<engine::Ref<engine::GameObject>> colliders;
    // The stove switch: [0] off, [1] on.
    std::vector<engine::Ref<engine::GameObject>> stovebtns;
    engine::Ref<engine::GameObject> lighterfire;
    engine::Ref<engine::GameObject> Lighter;
    // The extractor button: [0] before, [1] after.
    std::vector<engine::Ref<engine::GameObject>> exauteBtn;
    engine::Ref<engine::GameObject> exaute;

private:
    engine::Sequence leave();
};

}  // namespace game
