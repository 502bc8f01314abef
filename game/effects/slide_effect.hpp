#pragma once
// A slide effect that this game never plays: scenes may carry it and set its
// fields, and it does nothing at all.
#include <string>

#include "engine/script/script.hpp"

namespace game {

class SlideEffect : public engine::Script {
public:
    static constexpr const char* class_name = "SlideEffect";
    static void reflect(engine::ClassBuilder<SlideEffect>& c) {
        c.field("angle", &SlideEffect::angle)
            .field("time", &SlideEffect::time)
            .field("speed", &SlideEffect::speed)
            .field("axis", &SlideEffect::axis);
    }

private:
    float angle = 0;
    float time = 0;
    float speed = 0;
    std::string axis;
    // Shared by every slide effect; never read, since none of them slides.
    inline static bool isSlideEffectDone = true;
};

}  // namespace game
