#pragma once
// The ad service, as far as the game knows it: one instance per process that
// can be initialised and asked to show an interstitial. The game never waits
// for it and gets nothing back; whether an ad is ready, and what happens
// while one is shown, is the service's business.
//
// The built-in service contacts no network and shows nothing: it records
// each call as an "ad" event of the engine it is called from, which is what
// tests and scripted play see.
#include "engine/engine.hpp"

namespace game {

class AdService {
public:
    virtual ~AdService() = default;

    static AdService& instance();

    // The caller is the engine of the scene script that uses the service.
    virtual void initialise(engine::Engine& caller) = 0;
    virtual void show_interstitial(engine::Engine& caller) = 0;
};

}  // namespace game
