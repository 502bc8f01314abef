// The rasters kept on disk between runs: whatever is found at a kept
// raster's name, the picture drawn is the right one, made again when the
// file cannot be trusted, and the file is replaced; reading never throws
// or waits.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/sdl/raster_batch.hpp"
#include "engine/platform/sdl/raster_disk_cache.hpp"
#include "tests/support/sdl_backend_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using test::sdl_backend::same_pixels;
using engine::sdl::LoadedPicture;
using engine::sdl::PictureKey;

// The pixel format asked for and written throughout. Expected and kept rasters have to share it
// for their pixels to be compared.
constexpr Uint32 native = SDL_PIXELFORMAT_ARGB8888;

// Gives each test a new folder with two small pictures under art and, once something is kept, the
// rasters under kept. Tests make a picture through the cache, change what lies on the disk, and
// make it again. Whether it was rasterised or found kept is read from the result.
class KeptRasters : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "choco_kept_XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder in " + fs::temp_directory_path().string());
        dir_ = name;
        fs::create_directories(dir_ / "art");
        svg("art/halves.svg", R"(<rect width="100" height="50" fill="#ff0000"/><rect y="50" width="100" height="50" fill="#00ff00"/>)");
        svg("art/blue.svg", R"(<rect width="100" height="100" fill="#0000ff"/>)");
    }
    void TearDown() override {
        // The path is still empty when SetUp threw before setting it, and then there is nothing to
        // remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void svg(const char* name, const char* body) {
        std::ofstream(dir_ / name) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                   << body << "</svg>";
    }
    fs::path folder() const { return dir_ / "kept"; }
    // A new cache object over the same folder at each call. A test that follows the count of
    // changes has to hold on to one of them.
    engine::sdl::RasterDiskCache cache() const { return engine::sdl::RasterDiskCache(folder()); }
    // The kept raster of a picture, found as the one file a fresh folder
    // gets when it is made.
    fs::path kept_file_of(const PictureKey& key) {
        const fs::path alone = dir_ / "alone";
        fs::remove_all(alone);
        release(engine::sdl::make_picture(dir_, key, native, engine::sdl::RasterDiskCache(alone)));
        // Relies on the picture having been made and kept: an empty folder would leave no entry to
        // read here.
        const fs::path file = fs::directory_iterator(alone)->path();
        fs::remove_all(alone);
        // Only the file's name is carried over. It depends on the picture and not on the folder,
        // so the same name is used in the folder under test.
        return folder() / file.filename();
    }
    // The surface in a result belongs to whoever asked for it and has to be freed once. It is null
    // when the picture could not be made.
    static void release(LoadedPicture picture) {
        if (picture.surface) SDL_FreeSurface(picture.surface);
    }

    fs::path dir_;
};

// Flips the lowest bit of the byte `at` bytes from the file's start (from
// its end when negative).
void flip_byte(const fs::path& file, std::streamoff at) {
    // Opened for reading and writing together, which keeps the other bytes. Opening for writing
    // alone would empty the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at, at < 0 ? std::ios::end : std::ios::beg);
    const char c = char(f.get());
    // Reading moved the position on by one, so it is set back to overwrite the same byte. A file
    // stream also needs a seek between a read and a write.
    f.seekp(at, at < 0 ? std::ios::end : std::ios::beg);
    f.put(char(c ^ 0x01));
}

// A packed raster of one colour at any size, made without the memory of a
// surface that size.
engine::sdl::PackedRaster solid(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, native);
    SDL_FillRect(s, nullptr, 0xff00ff00);
    auto packed = engine::sdl::PackedRaster::pack(*s, true);
    SDL_FreeSurface(s);
    return packed;
}

TEST_F(KeptRasters, AnyDamagedEntryIsMadeAgainAndReplaced) {
    const PictureKey halves{"art/halves.svg", 64}, blue{"art/blue.svg", 64};
    const fs::path file = kept_file_of(halves), blue_file = kept_file_of(blue);
    struct Damage {
        const char* what;
        std::function<void()> done_to_the_file;
    };
    // Each entry harms the kept file of the halves in one way. The two that write through the
    // cache use the right identity and width, so only the raster inside is wrong: 64 + 20 = 84
    // pixels wide in one, 5000 high in the other. Reading /proc/self/mem from its start gives an
    // error although the file opens.
    const Damage damages[] = {
        {"a folder at its name", [&] { fs::remove(file), fs::create_directory(file); }},
        {"a read error", [&] { fs::remove(file), fs::create_symlink("/proc/self/mem", file); }},
        {"a FIFO at its name", [&] { fs::remove(file), ::mkfifo(file.c_str(), 0600); }},
        {"a head naming another picture", [&] { flip_byte(file, 8); }},
        {"a raster of another width",
         [&] { cache().write(engine::sdl::kept_identity(dir_ / "art/halves.svg"), halves.second, native, solid(halves.second + 20, 64)); }},
        {"a raster taller than any is made",
         [&] { cache().write(engine::sdl::kept_identity(dir_ / "art/halves.svg"), halves.second, native, solid(halves.second, 5000)); }},
        {"a flipped pixel", [&] { flip_byte(file, -1); }},
        {"a toggled opaque flag", [&] { flip_byte(file, 24 + 20); }},
        {"files swapped with each other",
         [&] {
             // Goes by a third name, because a rename onto an existing file replaces it. Both
             // files stay whole, so only what they say about their picture can give the swap away.
             fs::rename(file, dir_ / "swap");
             fs::rename(blue_file, file);
             fs::rename(dir_ / "swap", blue_file);
         }},
    };
    // Made without any cache, so the expected pixels cannot come from a kept file.
    LoadedPicture expected = engine::sdl::load_picture(dir_, halves, native);
    ASSERT_TRUE(expected.surface) << expected.problem;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Clears what the last damage left, such as a folder or a FIFO. Both pictures are then
        // kept anew, since the swap needs the second file as well.
        fs::remove_all(folder());
        release(engine::sdl::make_picture(dir_, halves, native, cache()));
        release(engine::sdl::make_picture(dir_, blue, native, cache()));
        d.done_to_the_file();

        LoadedPicture again = engine::sdl::make_picture(dir_, halves, native, cache());
        ASSERT_TRUE(again.surface) << again.problem;
        EXPECT_TRUE(again.rasterised) << "not trusted";
        EXPECT_TRUE(same_pixels(*again.surface, *expected.surface));
        release(std::move(again));
        // The second call tells replacing from merely ignoring: if the damaged file were still
        // there, this one would have to rasterise too.
        LoadedPicture next = engine::sdl::make_picture(dir_, halves, native, cache());
        EXPECT_FALSE(next.rasterised) << "the file was replaced by a good one";
        release(std::move(next));
    }
    release(std::move(expected));
}

// A web page saves its kept folder only when it changed: every file put in
// or taken out is counted, by whichever copy of the cache did it, and a
// picture found kept changes nothing.
TEST_F(KeptRasters, EveryFilePutInOrTakenOutIsCountedByAllCopies) {
    const engine::sdl::RasterDiskCache kept = cache(), copy = kept;
    EXPECT_EQ(kept.changes(), 0u);
    release(engine::sdl::make_picture(dir_, {"art/halves.svg", 64}, native, copy));
    EXPECT_EQ(kept.changes(), 1u) << "made and kept";
    release(engine::sdl::make_picture(dir_, {"art/halves.svg", 64}, native, copy));
    EXPECT_EQ(kept.changes(), 1u) << "found kept";
    release(engine::sdl::make_picture(dir_, {"art/blue.svg", 64}, native, kept));
    EXPECT_EQ(copy.changes(), 2u);
    // A budget of 0 bytes leaves no room for any file, so both go and the count rises from 2 to 4.
    kept.trim(0);
    EXPECT_EQ(copy.changes(), 4u) << "both files removed";
    kept.trim(0);
    EXPECT_EQ(copy.changes(), 4u) << "nothing left to remove";
    EXPECT_EQ(engine::sdl::RasterDiskCache().changes(), 0u) << "no folder";
}

TEST_F(KeptRasters, APictureThatIsAFifoIsToldAndNotWaitedFor) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's own files, which the tests read under node, are not the page's: a page has no FIFOs";
#endif
    ::mkfifo((dir_ / "art/pipe.svg").c_str(), 0600);
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. The
    // problem is told in the result, with no surface to free.
    const LoadedPicture made = engine::sdl::make_picture(dir_, {"art/pipe.svg", 64}, native, cache());
    EXPECT_FALSE(made.surface);
    EXPECT_NE(made.problem.find("is not a regular file"), std::string::npos) << made.problem;
}

TEST_F(KeptRasters, AtStartOnlyThePartialFilesOfWritersThatAreGoneAreRemoved) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no other processes, and writes each file whole between two of its saves";
#endif
    fs::create_directories(folder());
    // Linux process ids stay far below 999999999, so that writer cannot be running.
    const std::vector<std::string> stale = {"0123456789abcdef.raster.999999999-0.part",  // no such process
                                            "0123456789abcdef.raster.1234567890123.part"};  // an older naming
    // The test's own process id is certain to be alive, so this partial file has to be left for
    // its writer.
    const std::string live = "0123456789abcdef.raster." + std::to_string(::getpid()) + "-7.part";
    for (const std::string& name : stale) std::ofstream(folder() / name) << "half";
    std::ofstream(folder() / live) << "half";
    std::ofstream(folder() / "0123456789abcdef.raster") << "kept";
    cache().remove_stale_partials();
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder() / name)) << name;
    EXPECT_TRUE(fs::exists(folder() / live)) << "still being written";
    EXPECT_TRUE(fs::exists(folder() / "0123456789abcdef.raster"));
}

}  // namespace
