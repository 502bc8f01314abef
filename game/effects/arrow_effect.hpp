#pragma once
// A small breathing squeeze of the x scale to 0.98 and back.
#include "engine/script/script.hpp"

namespace game {

class ArrowEffect : public engine::Script {
public:
    static constexpr const char* class_name = "ArrowEffect";
    static void reflect(engine::ClassBuilder<ArrowEffect>&) {}

private:
    void start() override;
};

}  // namespace game
