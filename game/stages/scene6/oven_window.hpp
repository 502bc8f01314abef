#pragma once
// Something to do while the cake bakes: the oven's window answers a tap while
// the countdown runs. The light behind the glass flares up and fades, the tin
// with the rising cake wobbles, and a soft sound plays; the countdown, the
// cake's rising and the stage's steps go on exactly as without it.
//
// The window's collider takes presses only while the countdown runs, so
// before and after it a press reaches what is behind the glass (the tin to
// carry out once baked) as it always did. With the setting "guide_hints" off
// the window never takes a press.
#include "engine/scene/ref.hpp"
#include "engine/script/script.hpp"

namespace game {

class Scene6;

class OvenWindow : public engine::Script {
public:
    static constexpr const char* class_name = "OvenWindow";
    static void reflect(engine::ClassBuilder<OvenWindow>& c);
    static constexpr double flare_seconds = 0.6;

    // --- set in the scene ---
    engine::Ref<Scene6> oven;                 // the stage's controller, whose countdown it watches
    engine::Ref<engine::GameObject> tin;      // what wobbles: the tin with the cake
    engine::Ref<engine::GameObject> flare;    // a sprite drawn brighter for a moment, clear at rest
    float flareAlpha = 0.6f;                  // the flare's alpha at its brightest

private:
    void update() override;
    void on_press() override;

    bool baking() const;

    double since_tap_ = flare_seconds;
};

}  // namespace game
