#pragma once
// A sound source. Every clip it starts is recorded as a "sound" event and
// handed to the backend's audio output.
#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

class SoundSource : public Component {
public:
    static constexpr const char* class_name = "SoundSource";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<SoundSource>& c);

    AudioClip clip;
    bool loop = false;
    bool play_on_awake = false;  // plays when created
    bool music = false;          // streamed as background music by the backend
    float volume = 1;

    void play();
    void play_once(const AudioClip& clip, float volume = 1);
    void stop();
    // The clip of the last play() still sounds: a loop until it is stopped,
    // a WAV clip for its length in its object's clock's time. A clip of unknown length
    // (not a WAV file) counts as over at once.
    bool is_playing() const;
    std::uint64_t source_id() const { return id_; }
    // Its kind (effects or music) was switched off or on (Engine::set_sound_on).
    void switched(bool on);

    void on_enable() override;
    // A source that is switched off or goes with its object (at a scene
    // load, say) falls silent, one-shots included.
    void on_disable() override { stop(); }
    void on_destroy() override { stop(); }

private:
    bool audible() const;

    std::uint64_t id_ = 0;
    double ends_at_ = 0;  // on its object's clock
    bool played_on_awake_ = false;
};

}  // namespace engine
