#pragma once
// Keeps one background-music object for the whole run of the app. The music
// comes from the looping sound source on the same object; this script only
// decides which copy survives: the first keeper created stays alive across
// scene loads, and every later one removes its object at creation, before
// its sound can start, so the music never breaks or restarts.
#include "engine/script/script.hpp"

namespace game {

class BgSoundController : public engine::Script {
public:
    static constexpr const char* class_name = "BgSoundController";
    static void reflect(engine::ClassBuilder<BgSoundController>&) {}

    // The surviving keeper; null before the first one and once it is gone.
    static BgSoundController* Instance() { return instance.get(); }

private:
    void awake() override;

    // Weak, so a keeper of an engine that has ended does not count.
    static inline engine::Ref<BgSoundController> instance;
};

}  // namespace game
