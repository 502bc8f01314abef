#include "game/ads/show_inter_ad.hpp"

#include "game/ads/ad_service.hpp"
#include "game/ads/overlay.hpp"

namespace game {

void ShowInterAd::start() { invoke(&ShowInterAd::ShowInterstitial, 1.5); }

// With interstitials turned off no request is made, so none is reported.
void ShowInterAd::ShowInterstitial() {
    if (!engine().settings().flag("interstitials", true)) return;
    AdService::instance().show_interstitial(engine());
    log("InterstitialCalled");
}

void ShowInterAd::EndAnim() { overlay::hide_root_of(game_object()); }

}  // namespace game
