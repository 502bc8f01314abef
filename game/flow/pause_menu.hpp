#pragma once
// The pause button of scenes 1 to 9 and the panel it opens. Each scene file
// places the button (its picture and its sprite button, bound to `open`) on
// the UI clock, in a corner where no step of the stage takes place; a tap on it, or Back,
// opens the panel over the stage: resume (big), home and the sound and music
// switches, on a veil that takes every press. While the panel shows the
// stage stands still (its tweens, delayed calls, sequences, particles and
// sounds wait), and resume (or Back again) carries on exactly where it
// stopped. Home goes to the title and takes along nothing of the round: a
// cake kept alive for the final screen is dropped, and only the music's
// keeper stays.
#include "engine/script/script.hpp"

namespace game {

class PauseMenu : public engine::Script {
public:
    static constexpr const char* class_name = "PauseMenu";
    static void reflect(engine::ClassBuilder<PauseMenu>& c) {
        c.method("open", &PauseMenu::open).method("resume", &PauseMenu::resume).method("home", &PauseMenu::home);
    }

    static bool showing(const engine::Engine& e);

    // Bound to the pause button, and to the panel's resume and home buttons.
    void open();
    void resume();
    void home();

private:
    // With the setting "pause_panel" off the button removes itself.
    void awake() override;
    void update() override;
    void on_destroy() override;

    engine::Ref<engine::GameObject> panel_;
};

}  // namespace game
