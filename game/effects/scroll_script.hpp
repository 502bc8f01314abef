#pragma once
// A steady scroll along the object's own axes, by speed times direction per
// second (3 units a second towards -x by default). Nothing wraps it round.
#include "engine/script/script.hpp"

namespace game {

class ScrollScript : public engine::Script {
public:
    static constexpr const char* class_name = "ScrollScript";
    static void reflect(engine::ClassBuilder<ScrollScript>& c) {
        c.field("speed", &ScrollScript::speed).field("direction", &ScrollScript::direction);
    }

    engine::Vec2 speed{3, 0};
    engine::Vec2 direction{-1, 0};

private:
    void update() override;
};

}  // namespace game
