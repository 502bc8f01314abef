#pragma once
// The title screen: the title artwork bounces into place, and the buttons
// start the game, open the store page for rating and open the privacy page.
#include "engine/script/script.hpp"

namespace game {

class MainMenu : public engine::Script {
public:
    static constexpr const char* class_name = "MainMenu";
    static void reflect(engine::ClassBuilder<MainMenu>& c);

    void PlayBtn();
    void rateUS();
    void Privacy();

    engine::Ref<engine::GameObject> title;

private:
    void start() override;
};

}  // namespace game
