/*
 * Passes the script's own engine to the shared ad service at start.
 */
#include "game/ads/ads_manager.hpp"

#include "game/ads/ad_service.hpp"

namespace game {

void AdsManager::start() { AdService::instance().initialise(engine()); }

void AdsManager::ShowBanner() { log("AdShown"); }

}  // namespace game
