#pragma once
// Starts the ad service each time a scene holding it starts. The game shows
// no banner: ShowBanner only leaves a trace line.
#include "engine/script/script.hpp"

namespace game {

class AdsManager : public engine::Script {
public:
    static constexpr const char* class_name = "AdsManager";
    static void reflect(engine::ClassBuilder<AdsManager>& c) { c.method("ShowBanner", &AdsManager::ShowBanner); }

    void ShowBanner();

private:
    void start() override;
};

}  // namespace game
