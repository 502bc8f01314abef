#pragma once
// Sound through SDL_mixer. Effects are chunks, each play on a channel of its
// own, so that a clip played once overlaps whatever its source already
// plays; a looping chunk loops without a gap. A source marked as music goes
// to SDL_mixer's one music stream, which plays on across scene loads for as
// long as nothing stops that source. A clip named x.wav that is not there
// plays from x.ogg. Without an audio device every call does nothing: the
// game runs silent and says so once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "engine/platform/platform.hpp"
#include "engine/platform/sdl/report_once.hpp"

namespace engine::sdl {

class MixerAudio : public AudioOut {
public:
    explicit MixerAudio(std::filesystem::path assets);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the audio device; false (and one message) when there is none.
    bool open();
    bool is_open() const { return open_; }
    // Master volumes 0..1 from the settings, applied to later and current sounds.
    void set_volumes(float sound, float music);

    void play(std::uint64_t source, const AudioClip& clip, bool loop, float volume, bool music) override;
    void play_once(std::uint64_t source, const AudioClip& clip, float volume) override;
    void stop(std::uint64_t source) override;

    // For tests: the channels a source plays on now, and the music's owner.
    std::vector<int> playing_channels(std::uint64_t source) const;
    std::uint64_t music_source() const { return music_source_; }

private:
    Mix_Chunk* chunk(const AudioClip& clip);
    Mix_Music* music(const AudioClip& clip);
    int start(std::uint64_t source, Mix_Chunk* chunk, bool loop, float volume);
    void halt_main_channel(std::uint64_t source);
    int channel_volume(int channel) const;

    std::filesystem::path assets_;
    ReportOnce report_;
    bool open_ = false;
    float sound_volume_ = 1, music_volume_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> tunes_;
    // Per channel: the source that started what it plays and that sound's
    // own volume. A channel whose sound ended keeps its last owner, which
    // is harmless: halting an idle channel does nothing.
    std::vector<std::uint64_t> channel_owner_;
    std::vector<float> channel_gain_;
    std::unordered_map<std::uint64_t, int> main_channel_;  // the channel of each source's play()
    std::uint64_t music_source_ = 0;
    float music_gain_ = 1;
};

}  // namespace engine::sdl
