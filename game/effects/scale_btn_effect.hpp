#pragma once
// A springy pulse to 1.1 times in x and y and back, 0.5 s each way.
#include "engine/script/script.hpp"

namespace game {

class ScaleBtnEffect : public engine::Script {
public:
    static constexpr const char* class_name = "ScaleBtnEffect";
    static void reflect(engine::ClassBuilder<ScaleBtnEffect>&) {}

private:
    void start() override;
};

}  // namespace game
