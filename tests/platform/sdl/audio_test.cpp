// Sound through SDL_mixer on the dummy audio driver: overlapping one-shots,
// a device opened in the background, music across scene loads, and a game
// that runs silent without a device.
#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/media/sound.hpp"
#include "engine/platform/sdl/mixer_audio.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "game/register.hpp"
#include "tests/support/sdl_backend_fixture.hpp"

namespace {

using namespace test::sdl_backend;

// SDL plays sound on a thread of its own, which the web build has not: in
// a browser the page plays it, and under node there is nothing to hear.
class SdlAudio : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so no test has to repeat the
    // condition.
    void SetUp() override {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        GTEST_SKIP() << "no sound without threads outside a browser";
#endif
    }
};

// Building the mixer does not open the device, so the member may be constructed before the body
// sets the driver. The variable must be set before open(), as SDL reads it when audio starts. The
// check is an EXPECT because gtest's ASSERT macros cannot be used in a constructor.
struct Audio {
    Audio() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(mixer.open());
    }
    engine::sdl::MixerAudio mixer{files().dir()};
};

const engine::AudioClip beep{"sounds/beep.wav"}, tune{"sounds/tune.wav"};

TEST_F(SdlAudio, OneShotsOverlapAndStopStopsOnlyThatSource) {
    Audio audio;
    auto& m = audio.mixer;
    // The first argument is the source's id, the third asks for a loop, and the last sends the
    // clip to the music stream when true or to an effect channel when false.
    m.play(1, tune, true, 1, false);
    m.play_once(1, beep, 1);
    m.play_once(1, beep, 1);
    m.play(2, tune, true, 1, false);
    EXPECT_EQ(m.playing_channels(1).size(), 3u) << "a loop and two overlapping one-shots";
    // The old loop goes and the new one takes its place, while the two one-shots keep sounding: 3
    // - 1 + 1 = 3.
    m.play(1, tune, true, 1, false);
    EXPECT_EQ(m.playing_channels(1).size(), 3u) << "a new play replaces the source's loop only";
    m.stop(1);
    EXPECT_TRUE(m.playing_channels(1).empty());
    EXPECT_EQ(m.playing_channels(2).size(), 1u);
}

TEST_F(SdlAudio, WhatSourcesAskedForWhileTheDeviceOpenedStartsOnceItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::sdl::MixerAudio m(files().dir());
    // Requests made without a device are remembered by source and carried out once it is open.
    // This one comes before opening has begun, the next ones while it may be under way, and both
    // kinds must survive.
    m.play(5, tune, true, 1, false);  // as the first scene loads, before the device is asked for
    m.open_in_background();
    m.play(1, tune, true, 1, false);
    m.play(2, tune, true, 1, false);
    m.stop(2);
    m.play(4, tune, true, 1, true);
    ASSERT_TRUE(m.open()) << "waits for the opening thread and takes the device over";
    EXPECT_EQ(m.playing_channels(1).size(), 1u);
    EXPECT_EQ(m.playing_channels(5).size(), 1u);
    EXPECT_TRUE(m.playing_channels(2).empty()) << "stopped before the device was open";
    EXPECT_EQ(m.music_source(), 4u);
}

TEST_F(SdlAudio, AtExitTheSoundStopsAndTheDeviceIsLeftOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::sdl::MixerAudio m(files().dir());
        ASSERT_TRUE(m.open());
        m.play(1, tune, true, 1, false);
        m.play(2, tune, true, 1, true);
        // Silences effects and music at once, and makes the destructor at the end of this block
        // leave the device alone.
        m.leave_open_at_exit();
        EXPECT_TRUE(m.playing_channels(1).empty());
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device has been opened, and 0 when it is closed, so
    // 1 shows that it outlived the mixer.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "not closed, for the process's exit to do";
    // The mixer gave up closing the device, so the test does it; otherwise the open count would
    // carry over into later tests in the same process.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(SdlAudio, PausedEffectsHoldWhileTheMusicPlaysOnAndNewEffectsStillSound) {
    Audio audio;
    auto& m = audio.mixer;
    m.play(1, tune, true, 1, false);
    m.play(2, tune, true, 1, true);
    // at() throws on an empty list, so a loop that never started fails the test here instead of
    // giving a meaningless channel.
    const int channel = m.playing_channels(1).at(0);
    m.pause_effects(true);
    EXPECT_TRUE(Mix_Paused(channel));
    EXPECT_TRUE(Mix_PlayingMusic() && !Mix_PausedMusic());
    // Pausing holds the channels that are playing at that moment; a channel started afterwards is
    // not held.
    m.play_once(3, beep, 1);  // a button of the pause panel
    EXPECT_FALSE(Mix_Paused(m.playing_channels(3).at(0)));
    m.pause_effects(false);
    EXPECT_FALSE(Mix_Paused(channel));
    m.stop(1);
    m.stop(2);
}

TEST_F(SdlAudio, MusicPlaysOnAcrossSceneLoadsWhileItsObjectSurvives) {
    Audio audio;
    engine::sdl::SdlPlatform platform(files().dir(), {});
    platform.mixer().open();
    game::register_game_scripts();
    engine::EngineConfig config;
    config.assets = files().dir();
    config.inline_scenes = {{0, test::scene_with("")}, {1, test::scene_with("")}};
    // The engine keeps using the platform it is given, so it is declared after it and destroyed
    // before it.
    engine::Engine e(config, &platform);
    ASSERT_EQ(e.load_scene_now(0), std::nullopt);

    engine::GameObject& keeper = e.create_object("BgSound");
    auto& music = keeper.add<engine::SoundSource>();
    music.clip = tune;
    music.loop = music.music = true;
    music.play();
    e.keep_alive(keeper);
    auto& hum = e.create_object("Extractor").add<engine::SoundSource>();
    hum.clip = beep;
    hum.loop = true;
    hum.play();
    // The id is copied while "Extractor" exists. Loading scene 1 destroys that object, so hum must
    // not be used after it; music may be, because keep_alive carries its object across.
    const auto hum_id = hum.source_id();
    ASSERT_EQ(platform.mixer().playing_channels(hum_id).size(), 1u);

    ASSERT_EQ(e.load_scene_now(1), std::nullopt);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(platform.mixer().music_source(), music.source_id());
    EXPECT_TRUE(platform.mixer().playing_channels(hum_id).empty()) << "the old scene's loop ends with it";
}

TEST_F(SdlAudio, AClipNamedWavThatShipsAsOggPlaysFromTheOgg) {
    Audio audio;
    // Only packed.ogg is put in place, so a request for packed.wav has to fall back to the other
    // form. It is tried both as an effect and as music, which are loaded separately.
    fs::copy_file(fs::path(CHOCO_ASSETS) / "sounds/music.ogg", files().dir() / "sounds/packed.ogg",
                  fs::copy_options::overwrite_existing);
    testing::internal::CaptureStderr();
    audio.mixer.play(1, {"sounds/packed.wav"}, false, 1, false);
    audio.mixer.play(2, {"sounds/packed.wav"}, false, 1, true);
    audio.mixer.play_once(3, {"sounds/absent.wav"}, 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(audio.mixer.playing_channels(1).size(), 1u);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(told.find("packed"), std::string::npos) << told;
    EXPECT_NE(told.find("absent.wav"), std::string::npos) << "a sound that is in neither form is still told: " << told;
    audio.mixer.stop(2);
}

TEST_F(SdlAudio, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::sdl::MixerAudio mixer(files().dir());
    testing::internal::CaptureStderr();
    // Opening is tried twice and three more calls follow, so a notice given on each failure would
    // show up more than once.
    EXPECT_FALSE(mixer.open());
    EXPECT_FALSE(mixer.open());
    mixer.play(1, tune, true, 1, true);
    mixer.play_once(1, beep, 1);
    mixer.stop(1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("runs silent"), std::string::npos) << told;
    // The first and last occurrence are at the same position only when the text appears once.
    EXPECT_EQ(told.find("runs silent"), told.rfind("runs silent")) << told;
    // The environment belongs to the whole process, so the working driver is put back for tests
    // that run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
