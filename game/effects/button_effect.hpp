#pragma once
// A gentle rocking wobble: from a rest angle of 0 it swings between +5 and
// -5 degrees, so a button invites a tap.
#include "engine/script/script.hpp"

namespace game {

class ButtonEffect : public engine::Script {
public:
    static constexpr const char* class_name = "ButtonEffect";
    static void reflect(engine::ClassBuilder<ButtonEffect>&) {}

private:
    void start() override;
};

}  // namespace game
