#include "engine/media/sound.hpp"

#include "engine/engine.hpp"

namespace engine {

void SoundSource::reflect(ClassBuilder<SoundSource>& c) {
    c.field("clip", &SoundSource::clip)
        .field("loop", &SoundSource::loop)
        .field("playOnAwake", &SoundSource::play_on_awake)
        .field("music", &SoundSource::music)
        .field("volume", &SoundSource::volume);
}

void SoundSource::on_enable() {
    if (play_on_awake && !played_on_awake_) {
        played_on_awake_ = true;
        play();
    }
}

void SoundSource::play() {
    if (clip.empty()) return;
    if (id_ == 0) id_ = engine().next_source_id();
    playing_ = true;
    engine().events().record(EventKind::Sound, game_object().name(), clip.name);
    engine().platform().audio().play(id_, clip, loop, volume, music);
}

void SoundSource::play_once(const AudioClip& one_shot, float one_shot_volume) {
    if (one_shot.empty()) return;
    if (id_ == 0) id_ = engine().next_source_id();
    engine().events().record(EventKind::Sound, game_object().name(), one_shot.name);
    engine().platform().audio().play_once(id_, one_shot, one_shot_volume * volume);
}

void SoundSource::stop() {
    playing_ = false;
    if (id_ != 0) engine().platform().audio().stop(id_);
}

}  // namespace engine
