#pragma once
// Random flicker: the sprite turns invisible and visible again in phases of
// random length between 0 and 1 s, for as long as the script exists. Stages
// add or enable it on a pointer or a light and destroy it to stop; the sprite
// keeps whichever tint it had last.
#include "engine/script/script.hpp"

namespace game {

class BlinkEffect : public engine::Script {
public:
    static constexpr const char* class_name = "BlinkEffect";
    static void reflect(engine::ClassBuilder<BlinkEffect>&) {}

private:
    void start() override;
    // One hidden phase and one shown phase, then a fresh run of itself.
    engine::Sequence blink();
    void set_alpha(float alpha) const;

    float time = 0;  // length of the current phase, redrawn for every phase
};

}  // namespace game
