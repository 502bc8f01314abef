#pragma once
// The stages' sounds are objects of their own, found by name when played.
#include <string>

#include "engine/engine.hpp"
#include "engine/media/sound.hpp"

namespace game {

inline void play_sound_of(engine::Engine& e, const std::string& sound_object) {
    e.find_active(sound_object).get<engine::SoundSource>().play();
}

// For a step that runs on every frame (stirring, say): a sound that is
// already playing goes on instead of starting over and buzzing its first few
// milliseconds; a clip that has ended starts again.
inline void keep_playing_sound_of(engine::Engine& e, const std::string& sound_object) {
    auto& source = e.find_active(sound_object).get<engine::SoundSource>();
    if (!source.is_playing()) source.play();
}

inline void stop_sound_of(engine::Engine& e, const std::string& sound_object) {
    e.find_active(sound_object).get<engine::SoundSource>().stop();
}

// For a looping sound of a step done frame by frame: it goes on in the frames
// the step is being done and falls quiet in the others.
inline void sound_while(engine::Engine& e, const std::string& sound_object, bool doing) {
    auto& source = e.find_active(sound_object).get<engine::SoundSource>();
    if (doing && !source.is_playing()) source.play();
    if (!doing && source.is_playing()) source.stop();
}

}  // namespace game
