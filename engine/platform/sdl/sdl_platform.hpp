#pragma once
// The engine's platform services on a desktop (and later a phone): sound
// through SDL_mixer, the system browser through SDL_OpenURL (never a
// shell), the pictures the player keeps, quitting, and the system pointer.
#include <filesystem>

#include "engine/platform/platform.hpp"
#include "engine/platform/sdl/kept_pictures.hpp"
#include "engine/platform/sdl/mixer_audio.hpp"

namespace engine::sdl {

class SdlPlatform : public Platform {
public:
    SdlPlatform(const std::filesystem::path& assets, const std::filesystem::path& font)
        : audio_(assets), pictures_(assets, font, player_picture_folders()) {}

    AudioOut& audio() override { return audio_; }
    PictureKeeper& pictures() override { return pictures_; }
    MixerAudio& mixer() { return audio_; }
    void open_url(const std::string& address) override;
    void quit() override { quit_ = true; }
    void set_cursor_visible(bool visible) override;

    bool quit_requested() const { return quit_; }

private:
    MixerAudio audio_;
    KeptPictures pictures_;
    bool quit_ = false;
};

}  // namespace engine::sdl
