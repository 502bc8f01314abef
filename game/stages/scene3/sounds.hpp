#pragma once
// The stage's sounds are objects of their own, found by name when played.
#include <string>

#include "engine/engine.hpp"
#include "engine/media/sound.hpp"

namespace game::scene3 {

inline void play(engine::Engine& e, const std::string& sound_object) {
    e.find_active(sound_object).get<engine::SoundSource>().play();
}

}  // namespace game::scene3
