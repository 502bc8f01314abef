#pragma once
// A slide effect that this game never plays: scenes may carry it, and it
// does nothing at all.
#include "engine/script/script.hpp"

namespace game {

class SlideEffect : public engine::Script {
public:
    static constexpr const char* class_name = "SlideEffect";
    static void reflect(engine::ClassBuilder<SlideEffect>&) {}
};

}  // namespace game
