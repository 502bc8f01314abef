#pragma once
// Sound through SDL_mixer. Effects are chunks, each play on a channel of its
// own, so that a clip played once overlaps whatever its source already
// plays; a looping chunk loops without a gap. A source marked as music goes
// to SDL_mixer's one music stream, which plays on across scene loads for as
// long as nothing stops that source. A clip named x.wav that is not there
// plays from x.ogg. Without an audio device every call does nothing: the
// game runs silent and says so once.
//
// Opening the device can take from a few milliseconds to a tenth of a second
// (ALSA probing for cards), so the game opens it on a thread of its own once
// its first frame is on screen. Until it is open, what each source last asked
// to play (from before the opening began too) is kept and starts once it
// opens; one-shots asked for meanwhile are dropped. Closing the device waits for its last buffers (about 50 ms) and
// quitting SDL's audio for ALSA's device thread (up to 100 ms): at quit the
// game only silences the sound and leaves the device to the process's exit.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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
    // Starts opening the device on a thread of its own (where there are no
    // threads, opens it at once). Any later call (update() once a frame,
    // say) takes over the device once it is open.
    void open_in_background();
    void update() { settle(); }
    bool is_open() const { return open_; }
    // Silences every sound now; the device is then left open for the
    // process's exit to close, at no cost, instead of being closed.
    void leave_open_at_exit();
    // Holds every sound where it is, or lets them all go on from there.
    void pause(bool paused);
    // Master volumes 0..1 from the settings, applied to later and current sounds.
    void set_volumes(float sound, float music);

    void play(std::uint64_t source, const AudioClip& clip, bool loop, float volume, bool music) override;
    void play_once(std::uint64_t source, const AudioClip& clip, float volume) override;
    void stop(std::uint64_t source) override;
    void pause_effects(bool paused) override;

    // For tests: the channels a source plays on now, and the music's owner.
    std::vector<int> playing_channels(std::uint64_t source) const;
    std::uint64_t music_source() const { return music_source_; }

private:
    // The device opened, or the message why not. Touches SDL's audio and
    // SDL_mixer only, so it may run on the opening thread.
    static std::optional<std::string> open_device();
    void opened(const std::optional<std::string>& problem);
    // Takes over a device opened in the background, if it is ready.
    void settle();
    Mix_Chunk* chunk(const AudioClip& clip);
    Mix_Music* music(const AudioClip& clip);
    int start(std::uint64_t source, Mix_Chunk* chunk, bool loop, float volume);
    void halt_main_channel(std::uint64_t source);
    int channel_volume(int channel) const;

    std::filesystem::path assets_;
    ReportOnce report_;
    bool open_ = false;
    bool leave_at_exit_ = false;
    bool silent_ = false;  // no device could be opened
    // Shared with the opening thread, which may outlive this at the exit.
    struct Opening {
        std::optional<std::string> problem;
        std::atomic<bool> done = false;
    };
    std::shared_ptr<Opening> opening_state_;
    std::thread opening_;
    struct Wanted {
        AudioClip clip;
        bool loop;
        float volume;
        bool music;
    };
    // While the device opens: the last play() of each source, in order.
    std::vector<std::pair<std::uint64_t, Wanted>> wanted_;
    float sound_volume_ = 1, music_volume_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    struct Tune {
        std::string bytes;  // the file, which the music streams from
        Mix_Music* music = nullptr;
    };
    std::unordered_map<std::string, Tune> tunes_;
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
