// Every reader of a file from outside the game's control tells a FIFO at
// the file's name as a problem and goes on, instead of waiting for a
// writer that never comes: the sounds, the music, the font and the clip
// lengths (the pictures, the kept rasters and the settings have their own
// tables).
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/media/clip_length.hpp"
#include "engine/platform/sdl/label_cache.hpp"
#include "engine/platform/sdl/mixer_audio.hpp"
#include "tests/support/sdl_backend_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using test::sdl_backend::files;

// Runs `read` and tells whether it came back within a few seconds. When it
// did not (it waits in the FIFO's open), a writer opens and closes the
// FIFO so that the read ends and the test can go on to fail.
bool returns_without_waiting(const fs::path& fifo, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        if (const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
    return false;
}

TEST(OutsideFiles, AFifoAtAFilesNameIsToldAndNeverWaitedFor) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "under node there are no FIFOs to make";
#endif
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::sdl::MixerAudio mixer(files().dir());
    ASSERT_TRUE(mixer.open());
    engine::sdl::ReportOnce report;
    engine::sdl::LabelCache labels(nullptr, files().dir() / "fifo_font.ttf", report);
    engine::ClipLengths lengths(files().dir());

    struct Case {
        const char* what;
        const char* file;  // under the test files' folder
        std::function<void()> read;
        const char* told;  // on stderr; empty: nothing is told
    };
    const Case cases[] = {
        {"a sound effect", "sounds/fifo_effect.wav", [&] { mixer.play_once(1, {"sounds/fifo_effect.wav"}, 1); },
         "sounds/fifo_effect.wav cannot be played: is not a regular file"},
        {"the music", "sounds/fifo_tune.ogg", [&] { mixer.play(2, {"sounds/fifo_tune.ogg"}, true, 1, true); },
         "sounds/fifo_tune.ogg cannot be played: is not a regular file"},
        {"the font", "fifo_font.ttf",
         [&] {
             int width = 0, height = 0;
             EXPECT_EQ(labels.get("Hi", 20, 0, width, height), nullptr);
         },
         "fifo_font.ttf cannot be opened: is not a regular file"},
        {"a WAV clip's length", "sounds/fifo_length.wav",
         [&] { EXPECT_EQ(lengths.seconds("sounds/fifo_length.wav"), std::nullopt); }, ""},
        {"an Ogg clip's length", "sounds/fifo_length.ogg",
         [&] { EXPECT_EQ(lengths.seconds("sounds/fifo_length.ogg"), std::nullopt); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path fifo = files().dir() / c.file;
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        testing::internal::CaptureStderr();
        const bool returned = returns_without_waiting(fifo, c.read);
        const std::string told = testing::internal::GetCapturedStderr();
        fs::remove(fifo);
        EXPECT_TRUE(returned) << "waited for a writer";
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
}

}  // namespace
