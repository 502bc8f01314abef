#pragma once
// A slow clockwise spin at 20 degrees a second that runs for over ten
// minutes: the oven fans, which their stage starts by enabling this script.
#include "engine/script/script.hpp"

namespace game {

class Rotation : public engine::Script {
public:
    static constexpr const char* class_name = "Rotation";
    static void reflect(engine::ClassBuilder<Rotation>&) {}

private:
    void start() override;
};

}  // namespace game
