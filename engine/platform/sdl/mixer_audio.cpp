/*
 * Plays effects on SDL_mixer's channels and music on its single stream, with open_ deciding
 * whether a call reaches the mixer. The device is opened by open_device(), directly or on a
 * thread; settle() or open() then joins that thread and passes the result to opened(), which sets
 * up the channels and starts the plays kept in wanted_. The opening thread touches only the shared
 * Opening, so all other state belongs to the calling thread. Decoded sounds and tunes are cached
 * by clip name until the destructor frees them.
 */
#include "engine/platform/sdl/mixer_audio.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/threads.hpp"
#include "engine/assets/asset_file.hpp"
#include "engine/assets/regular_file.hpp"

namespace engine::sdl {

namespace {
// Enough for a burst of overlapping one-shots over a few looping sources;
// when all are busy the oldest one-shot gives way.
constexpr int channel_count = 32;
// Channel groups: a full mixer takes the place of the oldest one-shot,
// never of a looping sound.
constexpr int one_shots = 0, loops = 1;

// Far larger than any of the game's sounds; a bigger file is not one.
constexpr std::size_t max_sound_bytes = 64u << 20;

// SDL_mixer's volumes run from 0 to 128, so a gain of 0.5 gives 64 and anything above 1 gives 128.
int mixer_volume(float gain) { return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudio::MixerAudio(std::filesystem::path assets) : assets_(std::move(assets)) {}

MixerAudio::~MixerAudio() {
    if (leave_at_exit_) return;
    if (opening_.joinable()) {
        opening_.join();
        // Set directly rather than through opened(), which would start the waiting sounds just
        // before they are torn down.
        open_ = !opening_state_->problem;
    }
    if (!open_) return;
    open_ = false;
    // Everything is halted before the chunks and tunes are freed, and the device closes only after
    // that.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [name, tune] : tunes_)
        if (tune.music) Mix_FreeMusic(tune.music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> MixerAudio::open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 a second adds about 23 ms before a sound is heard.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string problem = Mix_GetError();
        Mix_Quit();
        // SDL's audio stays initialised: quitting it would wait for ALSA's device thread.
        return problem;
    }
    return std::nullopt;
}

bool MixerAudio::open() {
    // Waits for an opening under way. If that one failed, the device is tried once more below.
    if (opening_.joinable()) {
        opening_.join();
        opened(opening_state_->problem);
    }
    if (!open_ && !leave_at_exit_) opened(open_device());
    return open_;
}

void MixerAudio::open_in_background() {
    if constexpr (!threads_available) {
        open();
        return;
    }
    if (open_ || opening_.joinable()) return;
    opening_state_ = std::make_shared<Opening>();
    // The thread holds the shared state and not this object, so it can be detached and outlive it.
    opening_ = std::thread([state = opening_state_] {
        state->problem = open_device();
        // Set last: once settle() sees it, the problem is written and the join hardly waits.
        state->done = true;
    });
}

void MixerAudio::settle() {
    if (!opening_.joinable() || !opening_state_->done) return;
    opening_.join();
    opened(opening_state_->problem);
}

void MixerAudio::opened(const std::optional<std::string>& problem) {
    if (problem) {
        report_("device", "no audio device could be opened (" + *problem + "); the game runs silent");
        wanted_.clear();
        silent_ = true;
        return;
    }
    // Must be set before the calls below: set_volumes() would skip the mixer and play() would put
    // the sounds back in the waiting list.
    open_ = true;
    Mix_AllocateChannels(channel_count);
    channel_owner_.assign(channel_count, 0);
    channel_gain_.assign(channel_count, 1);
    set_volumes(sound_volume_, music_volume_);
    for (auto& [source, w] : std::exchange(wanted_, {})) play(source, w.clip, w.loop, w.volume, w.music);
}

void MixerAudio::leave_open_at_exit() {
    settle();
    // Still opening: the thread goes with the process.
    if (opening_.joinable()) opening_.detach();
    leave_at_exit_ = true;
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

void MixerAudio::pause(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerAudio::set_volumes(float sound, float music) {
    // Kept even while the device is closed; opened() applies them later.
    sound_volume_ = std::clamp(sound, 0.0f, 1.0f);
    music_volume_ = std::clamp(music, 0.0f, 1.0f);
    if (!open_) return;
    for (int c = 0; c < channel_count; ++c) Mix_Volume(c, channel_volume(c));
    Mix_VolumeMusic(mixer_volume(music_gain_ * music_volume_));
}

// The sound's own volume times the master: 0.5 and 0.5 give 0.25, which is 32 of 128.
int MixerAudio::channel_volume(int channel) const { return mixer_volume(channel_gain_[std::size_t(channel)] * sound_volume_); }

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
    auto found = chunks_.find(clip.name);
    if (found != chunks_.end()) return found->second;
    const std::filesystem::path path = asset_file(assets_, clip.name);
    // Read as a regular file first, so that a FIFO or a folder at its name
    // is told instead of waited for; the chunk is decoded whole from it.
    const FileRead file = read_regular_file(path, max_sound_bytes);
    Mix_Chunk* c = file.ok() ? Mix_LoadWAV_RW(SDL_RWFromConstMem(file.bytes.data(), int(file.bytes.size())), 1) : nullptr;
    if (!c) report_(clip.name, "sound " + path.string() + " cannot be played: " + (file.ok() ? Mix_GetError() : file.problem));
    // A null is stored too, so a file that cannot be played is read only once.
    return chunks_.emplace(clip.name, c).first->second;
}

Mix_Music* MixerAudio::music(const AudioClip& clip) {
    auto found = tunes_.find(clip.name);
    if (found != tunes_.end()) return found->second.music;
    const std::filesystem::path path = asset_file(assets_, clip.name);
    FileRead file = read_regular_file(path, max_sound_bytes);
    // Music streams from its bytes while it plays: they stay with it.
    Tune& tune = tunes_[clip.name];
    // The bytes must be in their final place before the stream points at them. Entries of an
    // unordered_map do not move when it grows, so the pointer stays good.
    tune.bytes = std::move(file.bytes);
    if (file.ok()) tune.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(tune.bytes.data(), int(tune.bytes.size())), 1);
    if (!tune.music) report_(clip.name, "music " + path.string() + " cannot be played: " + (file.ok() ? Mix_GetError() : file.problem));
    return tune.music;
}

// Returns the channel used, or -1 when looping sounds hold them all. A play() that does not loop
// is in the one-shot group too and can be the one that gives way.
int MixerAudio::start(std::uint64_t source, Mix_Chunk* c, bool loop, float volume) {
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: the oldest one-shot makes room.
        const int oldest = Mix_GroupOldest(one_shots);
        if (oldest < 0) return -1;
        Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(oldest, c, loop ? -1 : 0);
        if (channel < 0) return -1;
    }
    // Set on every start, since the channel may still carry the group, owner and volume of an
    // earlier sound.
    Mix_GroupChannel(channel, loop ? loops : one_shots);
    channel_owner_[std::size_t(channel)] = source;
    channel_gain_[std::size_t(channel)] = volume;
    Mix_Volume(channel, channel_volume(channel));
    return channel;
}

void MixerAudio::halt_main_channel(std::uint64_t source) {
    auto found = main_channel_.find(source);
    if (found == main_channel_.end()) return;
    // The channel may have passed to another source: if source 5's sound ended on channel 3 and
    // source 9 now plays there, source 5 must not halt it.
    if (channel_owner_[std::size_t(found->second)] == source) Mix_HaltChannel(found->second);
    main_channel_.erase(found);
}

void MixerAudio::play(std::uint64_t source, const AudioClip& clip, bool loop, float volume, bool is_music) {
    settle();
    if (!open_) {
        if (silent_ || leave_at_exit_) return;
        // Only a source's latest request is kept, and it moves to the end of the order.
        std::erase_if(wanted_, [source](const auto& w) { return w.first == source; });
        wanted_.push_back({source, {clip, loop, volume, is_music}});
        return;
    }
    if (is_music) {
        Mix_Music* m = music(clip);
        // A tune that cannot be loaded leaves the current one playing, with its owner and volume
        // unchanged.
        if (!m) return;
        music_source_ = source;
        music_gain_ = volume;
        Mix_VolumeMusic(mixer_volume(music_gain_ * music_volume_));
        // Music counts plays, so 1 is once; a channel's loop count gives the repeats after the
        // first play, so there 0 is once.
        Mix_PlayMusic(m, loop ? -1 : 1);
        return;
    }
    // A source's play() replaces what its last play() started; its
    // one-shots carry on.
    halt_main_channel(source);
    if (Mix_Chunk* c = chunk(clip)) {
        const int channel = start(source, c, loop, volume);
        if (channel >= 0) main_channel_[source] = channel;
    }
}

void MixerAudio::play_once(std::uint64_t source, const AudioClip& clip, float volume) {
    settle();
    if (!open_) return;
    // Not entered in main_channel_, so a later play() from the source leaves it sounding; only
    // stop() ends it.
    if (Mix_Chunk* c = chunk(clip)) start(source, c, false, volume);
}

void MixerAudio::pause_effects(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerAudio::stop(std::uint64_t source) {
    settle();
    // Also withdraws a request still waiting for the device, which would otherwise start once it
    // opens.
    std::erase_if(wanted_, [source](const auto& w) { return w.first == source; });
    if (!open_) return;
    for (int c = 0; c < channel_count; ++c)
        if (channel_owner_[std::size_t(c)] == source) {
            Mix_HaltChannel(c);
            channel_owner_[std::size_t(c)] = 0;
        }
    main_channel_.erase(source);
    if (music_source_ == source) {
        Mix_HaltMusic();
        music_source_ = 0;
    }
}

std::vector<int> MixerAudio::playing_channels(std::uint64_t source) const {
    std::vector<int> out;
    if (!open_) return out;
    // Ownership outlasts the sound, so the mixer is asked whether the channel is really playing.
    for (int c = 0; c < channel_count; ++c)
        if (channel_owner_[std::size_t(c)] == source && Mix_Playing(c)) out.push_back(c);
    return out;
}

}  // namespace engine::sdl
