#include "engine/platform/sdl/mixer_audio.hpp"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/assets/asset_file.hpp"

namespace engine::sdl {

namespace {
// Enough for a burst of overlapping one-shots over a few looping sources;
// when all are busy the oldest one-shot gives way.
constexpr int channel_count = 32;
// Channel groups: a full mixer takes the place of the oldest one-shot,
// never of a looping sound.
constexpr int one_shots = 0, loops = 1;

int mixer_volume(float gain) { return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudio::MixerAudio(std::filesystem::path assets) : assets_(std::move(assets)) {}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    open_ = false;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [name, m] : tunes_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report_("device", std::string("no audio device could be opened (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        report_("device", std::string("no audio device could be opened (") + Mix_GetError() + "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(channel_count);
    channel_owner_.assign(channel_count, 0);
    channel_gain_.assign(channel_count, 1);
    return true;
}

void MixerAudio::set_volumes(float sound, float music) {
    sound_volume_ = std::clamp(sound, 0.0f, 1.0f);
    music_volume_ = std::clamp(music, 0.0f, 1.0f);
    if (!open_) return;
    for (int c = 0; c < channel_count; ++c) Mix_Volume(c, channel_volume(c));
    Mix_VolumeMusic(mixer_volume(music_gain_ * music_volume_));
}

int MixerAudio::channel_volume(int channel) const { return mixer_volume(channel_gain_[std::size_t(channel)] * sound_volume_); }

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
    auto found = chunks_.find(clip.name);
    if (found != chunks_.end()) return found->second;
    const std::filesystem::path path = asset_file(assets_, clip.name);
    Mix_Chunk* c = Mix_LoadWAV(path.string().c_str());
    if (!c) report_(clip.name, "sound " + path.string() + " cannot be played: " + Mix_GetError());
    return chunks_.emplace(clip.name, c).first->second;
}

Mix_Music* MixerAudio::music(const AudioClip& clip) {
    auto found = tunes_.find(clip.name);
    if (found != tunes_.end()) return found->second;
    const std::filesystem::path path = asset_file(assets_, clip.name);
    Mix_Music* m = Mix_LoadMUS(path.string().c_str());
    if (!m) report_(clip.name, "music " + path.string() + " cannot be played: " + Mix_GetError());
    return tunes_.emplace(clip.name, m).first->second;
}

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
    Mix_GroupChannel(channel, loop ? loops : one_shots);
    channel_owner_[std::size_t(channel)] = source;
    channel_gain_[std::size_t(channel)] = volume;
    Mix_Volume(channel, channel_volume(channel));
    return channel;
}

void MixerAudio::halt_main_channel(std::uint64_t source) {
    auto found = main_channel_.find(source);
    if (found == main_channel_.end()) return;
    if (channel_owner_[std::size_t(found->second)] == source) Mix_HaltChannel(found->second);
    main_channel_.erase(found);
}

void MixerAudio::play(std::uint64_t source, const AudioClip& clip, bool loop, float volume, bool is_music) {
    if (!open_) return;
    if (is_music) {
        Mix_Music* m = music(clip);
        if (!m) return;
        music_source_ = source;
        music_gain_ = volume;
        Mix_VolumeMusic(mixer_volume(music_gain_ * music_volume_));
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
    if (!open_) return;
    if (Mix_Chunk* c = chunk(clip)) start(source, c, false, volume);
}

void MixerAudio::stop(std::uint64_t source) {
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
    for (int c = 0; c < channel_count; ++c)
        if (channel_owner_[std::size_t(c)] == source && Mix_Playing(c)) out.push_back(c);
    return out;
}

}  // namespace engine::sdl
