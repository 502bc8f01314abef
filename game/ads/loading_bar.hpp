#pragma once
// A loading overlay on the same timeline as ShowInterAd that never asks the
// ad service: 1.5 s after its scene starts it only leaves a trace line.
#include "engine/script/script.hpp"

namespace game {

class LoadingBar : public engine::Script {
public:
    static constexpr const char* class_name = "LoadingBar";
    static void reflect(engine::ClassBuilder<LoadingBar>& c) {
        c.field("Index", &LoadingBar::Index)
            .method("ShowInterstitial", &LoadingBar::ShowInterstitial)
            .method("EndAnim", &LoadingBar::EndAnim);
    }

    int Index = 0;  // set by the scene; nothing reads it

    // Called by the overlay's animation when it ends: hides the overlay.
    void EndAnim();

private:
    void start() override;
    void ShowInterstitial();
};

}  // namespace game
