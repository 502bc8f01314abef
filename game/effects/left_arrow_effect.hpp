#pragma once
// Bobs an arrow 0.2 units to the right and back, 0.3 s each way.
#include "engine/script/script.hpp"

namespace game {

class LeftArrowEffect : public engine::Script {
public:
    static constexpr const char* class_name = "LeftArrowEffect";
    static void reflect(engine::ClassBuilder<LeftArrowEffect>&) {}

private:
    void start() override;
};

}  // namespace game
