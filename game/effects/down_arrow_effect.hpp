#pragma once
// Bobs an arrow 0.2 units down and back, 0.5 s each way, so it points.
#include "engine/script/script.hpp"

namespace game {

class DownArrowEffect : public engine::Script {
public:
    static constexpr const char* class_name = "DownArrowEffect";
    static void reflect(engine::ClassBuilder<DownArrowEffect>&) {}

private:
    void start() override;
};

}  // namespace game
