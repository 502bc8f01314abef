#pragma once
// The cake preview: the finished cake appears after 2 s, and after 5 s the
// next button slides in with confetti and a cheer; it leads to the first
// kitchen stage.
#include "engine/script/script.hpp"

namespace game {

class Scene2 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene2";
    static void reflect(engine::ClassBuilder<Scene2>& c);

    void cakeApp();
    void nextlevel();
    void nxtbtn();

private:
    void start() override;
};

}  // namespace game
