#pragma once
// The baking stage's controller: the oven door, the oven switch, the
// twenty-second countdown and the switch-off. Its public methods are bound to
// the press of the sprite buttons "Doors" (close the door), "Buttons" (the
// switch) and "Close" (open the door again, on the handle of the closed
// door); the countdown calls `offmachine` once a second.
//
// While the oven runs its fans spin, one light blinks and another glows, the
// label shows the seconds left, the oven hums from 14 and the cake rises at
// 10. At 0 everything stops where it is, the lamp goes out and the door can
// be opened.
#include <vector>

#include "engine/media/sprite.hpp"
#include "engine/script/script.hpp"

namespace game {

class Scene6 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene6";
    static void reflect(engine::ClassBuilder<Scene6>& c);

    void doorpress();
    // Starts the oven. Pressed again while it runs, it does nothing: one
    // countdown at a time.
    void btnpress();
    void dooropen();
    // Called after every second of the countdown; acts at 14, 10 and 0.
    void offmachine();

    // --- set in the scene ---
    std::vector<engine::Ref<engine::GameObject>> btn;     // the switch: [0] off, [1] on
    std::vector<engine::Ref<engine::GameObject>> fans;    // each with a disabled Rotation
    std::vector<engine::Ref<engine::GameObject>> lights;  // [0] with a disabled BlinkEffect, [1] on while baking
    std::vector<engine::Ref<engine::GameObject>> door;    // [0] open, [1] closed
    engine::Ref<engine::Text> textTimer;
    engine::Ref<engine::GameObject> cakeInOven;
    engine::Ref<engine::GameObject> MixInOven;

    // Seconds left: 20 at the press, 0 once the oven has switched off (and
    // before it ever ran).
    int t = 0;

private:
    // One second of the countdown; each run starts the next.
    engine::Sequence starttimer();
    // The label shows `t`. Without a label the fault is logged and the
    // countdown goes on, so the oven still switches off.
    void show_seconds(const char* handler);
    void oven_hums();
    void cake_rises();
    void switch_off();
};

}  // namespace game
