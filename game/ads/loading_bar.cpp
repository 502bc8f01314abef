/*
 * Schedules a delayed trace line at start, while hiding the overlay waits for a separate call.
 */
#include "game/ads/loading_bar.hpp"

#include "game/ads/overlay.hpp"

namespace game {

void LoadingBar::start() { invoke(&LoadingBar::ShowInterstitial, 1.5); }

void LoadingBar::ShowInterstitial() { log("InterstitialCalled"); }

void LoadingBar::EndAnim() { overlay::hide_root_of(game_object()); }

}  // namespace game
