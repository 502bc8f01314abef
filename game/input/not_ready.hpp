#pragma once
// A gentle "not yet" for a press on something that is not the child's turn:
// an object whose sprite button is still switched off, or one that becomes
// draggable only at a later step. The object gives a short wobble about its
// origin and nothing else happens: no sound, no message, no change to the
// stage or the guide arrow.
//
// Which presses count is decided once, for every scene: a press that lands
// on an object carrying no live script (Engine::set_unanswered_press). So an
// object a child may press too early needs nothing in its scene file; an
// effect script on it (a pulse, a blink) makes it answer presses itself and
// it does not wobble. A sprite button fits itself a collider only once it is
// first switched on, so one that starts switched off needs a collider in the
// scene file to be pressed, and to wobble, before its turn.
#include "engine/script/script.hpp"

namespace game {

// Lets every press that no script receives wobble its object.
void answer_presses_not_ready(engine::Engine& e);

// Added at run time to the pressed object and gone again after one wobble.
// The wobble turns the object only: drag scripts and tweens move and scale
// it, so none of them is disturbed, and an object that a tween is already
// carrying is left alone.
class NotReadyWobble : public engine::Script {
public:
    static constexpr const char* class_name = "NotReadyWobble";
    static void reflect(engine::ClassBuilder<NotReadyWobble>&) {}

    // Starts a wobble unless the object is wobbling or a tween runs on it.
    static void wobble(engine::GameObject& object);

private:
    void start() override;
    void update() override;

    engine::Vec3 rest_turn{};
    double elapsed = 0;
};

}  // namespace game
