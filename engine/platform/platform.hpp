#pragma once
// The narrow interface between the engine and a backend. The headless
// backend leaves every call a no-op; the SDL backend plays sounds, opens the
// browser, keeps pictures for the player and shows or hides the pointer.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/script/reflection.hpp"

namespace engine {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // source identifies one sound source; a looping play replaces what it plays.
    virtual void play(std::uint64_t source, const AudioClip& clip, bool loop, float volume, bool music) = 0;
    // A one-shot overlaps whatever the source already plays.
    virtual void play_once(std::uint64_t source, const AudioClip& clip, float volume) = 0;
    virtual void stop(std::uint64_t source) = 0;
    // Holds every sound effect where it is (the music plays on) or lets them
    // go on; effects started meanwhile play.
    virtual void pause_effects(bool paused) = 0;
};

struct DrawList;

// Pictures the player keeps: part of a scene drawn on its own and saved
// where the player's pictures go, with a copy the game shows later.
class PictureKeeper {
public:
    virtual ~PictureKeeper() = default;
    // Draws the list as a square of size x size pixels centred on its eye,
    // 2 * half_height units across, and saves it; false when it could not
    // be saved (the backend tells the player why, once).
    virtual bool keep(const DrawList& list, int size) = 0;
    // The game's copy of the last picture kept, as an image file a sprite can
    // show (an absolute path); none when there is none or it does not read
    // back whole.
    virtual std::optional<std::string> last_kept() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual AudioOut& audio() = 0;
    virtual PictureKeeper& pictures() = 0;
    virtual void open_url(const std::string& address) = 0;
    virtual void quit() = 0;
    virtual void set_cursor_visible(bool visible) = 0;
};

// Does nothing: for tests and headless runs.
class NullPlatform : public Platform, public AudioOut, public PictureKeeper {
public:
    AudioOut& audio() override { return *this; }
    PictureKeeper& pictures() override { return *this; }
    void open_url(const std::string&) override {}
    void quit() override {}
    void set_cursor_visible(bool) override {}
    void play(std::uint64_t, const AudioClip&, bool, float, bool) override {}
    void play_once(std::uint64_t, const AudioClip&, float) override {}
    void stop(std::uint64_t) override {}
    void pause_effects(bool) override {}
    bool keep(const DrawList&, int) override { return false; }
    std::optional<std::string> last_kept() override { return {}; }
};

}  // namespace engine
