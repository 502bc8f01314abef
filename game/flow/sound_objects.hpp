#pragma once
// The stages' sounds are objects of their own, found by name when played.
#include <string>

#include "engine/engine.hpp"
#include "engine/media/sound.hpp"

namespace game {

inline void play_sound_of(engine::Engine& e, const std::string& sound_object) {
    e.find_active(sound_object).get<engine::SoundSource>().play();
}

}  // namespace game
