/*
 * Puts the ad scripts into the global class registry, through a function that has to be called
 * explicitly.
 */
#include "engine/script/reflection.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/loading_bar.hpp"
#include "game/ads/show_inter_ad.hpp"

namespace game {

void register_ad_scripts() {
    engine::Registry& r = engine::Registry::global();
    r.add<AdsManager>();
    r.add<ShowInterAd>();
    r.add<LoadingBar>();
}

}  // namespace game
