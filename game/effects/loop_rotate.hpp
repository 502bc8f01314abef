#pragma once
// An endless clockwise spin at 45 degrees a second, for wheels and sparkles.
#include "engine/script/script.hpp"

namespace game {

class LoopRotate : public engine::Script {
public:
    static constexpr const char* class_name = "LoopRotate";
    static void reflect(engine::ClassBuilder<LoopRotate>&) {}

private:
    void start() override;
};

}  // namespace game
