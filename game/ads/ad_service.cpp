/*
 * Supplies the process-wide ad service and keeps its concrete type hidden, so callers depend on
 * the abstract interface alone.
 */
#include "game/ads/ad_service.hpp"

namespace game {

namespace {
class RecordingAdService : public AdService {
public:
    void initialise(engine::Engine& caller) override { caller.events().record(engine::EventKind::Ad, "initialise"); }
    void show_interstitial(engine::Engine& caller) override {
        caller.events().record(engine::EventKind::Ad, "interstitial");
    }
};
}  // namespace

AdService& AdService::instance() {
    // Built on the first call, then shared by all engines.
    static RecordingAdService service;
    return service;
}

}  // namespace game
