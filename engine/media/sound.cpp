/*
 * Starts and stops clips on the audio output while keeping its own end time for the clip of the
 * last play(). is_playing() compares that time with the object's clock, so it works without asking
 * the device.
 */
#include "engine/media/sound.hpp"

#include <limits>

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
    // A 2 second clip started at 10 ends at 12. This is set before the audible check, so a muted
    // loop counts as playing and switched() can start it later.
    ends_at_ = loop ? std::numeric_limits<double>::infinity()
                    : engine().time(game_object().clock()) + engine().clip_lengths().seconds(clip.name).value_or(0);
    if (!audible()) return;
    engine().events().record(EventKind::Sound, game_object().name(), clip.name);
    engine().platform().audio().play(id_, clip, loop, volume, music);
}

// Leaves ends_at_ alone, so a one-shot does not show in is_playing().
void SoundSource::play_once(const AudioClip& one_shot, float one_shot_volume) {
    if (one_shot.empty()) return;
    if (!audible()) return;
    if (id_ == 0) id_ = engine().next_source_id();
    engine().events().record(EventKind::Sound, game_object().name(), one_shot.name);
    engine().platform().audio().play_once(id_, one_shot, one_shot_volume * volume);
}

bool SoundSource::is_playing() const { return engine().time(game_object().clock()) < ends_at_; }

bool SoundSource::audible() const { return music ? engine().music_on() : engine().sound_on(); }

// Off: what sounds now falls silent, though the source still counts as
// playing. On: a loop that was never stopped starts again; a clip played
// once is not brought back.
void SoundSource::switched(bool on) {
    if (!on) {
        // An id of 0 means nothing was ever handed to the audio output, so there is nothing to
        // stop.
        if (id_ != 0) engine().platform().audio().stop(id_);
    } else if (loop && is_playing()) {
        play();
    }
}

void SoundSource::stop() {
    ends_at_ = 0;
    if (id_ != 0) engine().platform().audio().stop(id_);
}

}  // namespace engine
