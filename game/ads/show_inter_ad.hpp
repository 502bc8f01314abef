#pragma once
// A loading overlay that asks the ad service for an interstitial 1.5 s after
// its scene starts. Leaving the scene before then cancels the request with
// the scene. The "interstitials" setting, when false, turns the request off.
#include "engine/script/script.hpp"

namespace game {

class ShowInterAd : public engine::Script {
public:
    static constexpr const char* class_name = "ShowInterAd";
    static void reflect(engine::ClassBuilder<ShowInterAd>& c) {
        c.method("ShowInterstitial", &ShowInterAd::ShowInterstitial).method("EndAnim", &ShowInterAd::EndAnim);
    }

    // Called by the overlay's animation when it ends: hides the overlay,
    // whether or not an interstitial is still showing.
    void EndAnim();

private:
    void start() override;
    void ShowInterstitial();
};

}  // namespace game
