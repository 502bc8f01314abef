#pragma once
// The intro: it needs no input and moves on to the cake preview by itself.
#include "engine/script/script.hpp"

namespace game {

class Scene1 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene1";
    static void reflect(engine::ClassBuilder<Scene1>& c);

    void nxtlvl();

private:
    void start() override;
};

}  // namespace game
