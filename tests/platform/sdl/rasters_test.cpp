// Pictures made into rasters: only what is seen, in the background for a
// window, packed in memory, and kept on disk between starts.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/regular_file.hpp"
#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/packed_raster.hpp"
#include "engine/platform/sdl/raster_disk_cache.hpp"
#include "tests/support/sdl_backend_fixture.hpp"

namespace {

using namespace test::sdl_backend;

// Follows the count of pictures rasterised while sprites move and textures are dropped. The count
// rises only when a picture is made from its source, so an unchanged count with the right pixels
// means that a packed raster was used. Each draw builds its list from the scene anew, and so sees
// the changes made just before it.
TEST(SdlRasters, OnlyWhatIsSeenIsRasterisedAndAPictureDrawnAgainIsUnpacked) {
    Scene scene;
    scene.sprite("seen", "art/white.svg", {0, 0, 0});
    engine::GameObject& later = scene.sprite("beyond the right edge", "art/green.svg", {7, 0, 0}).game_object();
    scene.sprite("transparent", "art/halves.svg", {-3, 0, 0}).tint = {1, 1, 1, 0};
    engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT);
    const auto draw = [&] { canvas.draw(engine::build_draw_list(scene.game.engine)); };
    // A reference to the drawer's own cache, so the counts read later are the current ones.
    const auto& textures = canvas.drawer().textures();
    draw();
    EXPECT_EQ(textures.rasterised(), 1u) << "neither the sprite out of view nor the transparent one";

    later.set_position({3, 0, 0});
    draw();
    EXPECT_EQ(textures.rasterised(), 2u);
    // The colours here are written red, green, blue, alpha, so this is opaque green.
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "drawn once in view");

    // Drops the textures but not the packed rasters, which is what lets the next draw show both
    // cards with the count still at 2.
    canvas.drawer().drop_rasters();  // every texture goes, as when the window changes size
    draw();
    EXPECT_EQ(textures.rasterised(), 2u) << "unpacked, not rasterised again";
    EXPECT_GT(textures.packed_bytes(), 0u);
    EXPECT_LT(textures.packed_bytes(), textures.bytes() / 4) << "flat pictures pack small";
    expect_pixel(canvas, 640, 360, 0xffffffff, "unpacked white");
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "unpacked green");
}

TEST(SdlRasters, OnceANewWindowSizeHasHeldTheRastersNotAskedForSinceItChangedGo) {
    Scene scene;
    scene.sprite("card", "art/white.svg", {0, 0, 0});
    engine::GameObject& other = scene.sprite("only before", "art/green.svg", {3, 0, 0}).game_object();
    engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT);
    const auto draw = [&] { canvas.draw(engine::build_draw_list(scene.game.engine)); };
    const auto& textures = canvas.drawer().textures();
    draw();
    ASSERT_EQ(textures.rasterised(), 2u);

    canvas.drawer().drop_rasters();  // the window changed size
    // Moved out before the first draw at the new size. Had it been drawn even once after the drop,
    // its raster would count as asked for and be kept.
    other.set_position({7, 0, 0});   // and the green card is not asked for at the new one
    draw();
    EXPECT_EQ(textures.rasterised(), 2u) << "the white card unpacked";
    // The old rasters are not let go at once, so the size has to stay the same for a while. The
    // frames are drawn with the green card out of view.
    for (int frame = 0; frame < 200; ++frame) draw();  // the new size holds
    other.set_position({3, 0, 0});
    draw();
    // With the packed raster still there the count would have stayed at 2, as it does when a
    // picture is drawn again soon after a drop.
    EXPECT_EQ(textures.rasterised(), 3u) << "the green card's raster of the old size was let go";
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "made again");
}

TEST(SdlRasters, AWindowMakesPicturesOutOfViewAndAtNewSizesInTheBackground) {
    Scene scene;
    auto& card = scene.sprite("card", "art/white.svg", {0, 0, 0});
    engine::GameObject& later = scene.sprite("beyond the right edge", "art/green.svg", {7, 0, 0}).game_object();
    // In streaming mode a picture in view that has no raster yet is made during the draw, and one
    // out of view is left to the background.
    engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT, 1280, 720, engine::sdl::TextureCache::Mode::streaming);
    const auto& textures = canvas.drawer().textures();
    const auto draw = [&] { canvas.draw(engine::build_draw_list(scene.game.engine)); };
    // Frames go on while the background works; a bounded wait, not a timing.
    const auto draw_until_rasterised = [&](std::size_t count) {
        // Stops at the count asked for or after 2000 rounds of at least a millisecond each, so a
        // background that never delivers fails the test instead of hanging it. Drawing has to go
        // on meanwhile, as it would in a window.
        for (int i = 0; i < 2000 && textures.rasterised() < count; ++i) {
            draw();
            SDL_Delay(1);
        }
        return textures.rasterised() == count;
    };
    draw();
    EXPECT_EQ(textures.rasterised_on_the_spot(), 1u) << "what is seen, at once";
    // Taken before the background has delivered. The packed raster is counted apart from the
    // textures, so this number must not grow when the green card is ready.
    const std::size_t seen_bytes = textures.bytes();
    ASSERT_TRUE(draw_until_rasterised(2)) << "what is out of view, in the background";
    EXPECT_EQ(textures.bytes(), seen_bytes) << "and kept packed, not as a texture, while out of view";

    later.set_position({3, 0, 0});
    // Both changes fall in one frame: the green card comes into view with its raster ready, while
    // the white one needs a size not made yet and is stretched from the old raster until it comes.
    card.size = {2.5f, 2.5f};
    draw();
    EXPECT_EQ(textures.rasterised_on_the_spot(), 1u) << "nothing made on the spot";
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "the background's raster, in view");
    expect_pixel(canvas, 640 + 140, 360, 0xffffffff, "the grown card, drawn from its smaller raster meanwhile");
    // The three are the white card at its first size, the green card, and the white card at its
    // new size.
    ASSERT_TRUE(draw_until_rasterised(3)) << "the card at its new size";
    draw();
    expect_pixel(canvas, 640 + 148, 360, 0xffffffff, "the grown card's own raster");
}

TEST(SdlRasters, AWindowShowingWhatIsReadyLeavesOutPicturesNotMadeAndTakesThemWholeAsTheyCome) {
    Scene scene;
    scene.sprite("card", "art/white.svg", {0, 0, 0});
    engine::GameObject& later = scene.sprite("beyond the right edge", "art/green.svg", {7, 0, 0}).game_object();
    engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT, 1280, 720, engine::sdl::TextureCache::Mode::streaming);
    const auto& textures = canvas.drawer().textures();
    const auto draw = [&] { canvas.draw(engine::build_draw_list(scene.game.engine)); };
    canvas.drawer().show_what_is_ready(true);
    draw();
    EXPECT_FALSE(canvas.drawer().last_frame_whole());
    EXPECT_EQ(textures.rasterised_on_the_spot(), 0u) << "the first frame waits for nothing";
    // Compared with a point away from the card, so the test need not know the background's colour.
    EXPECT_EQ(canvas.pixel(640, 360), canvas.pixel(20, 20)) << "the card left out, the background in its place";
    // A bounded wait, not a timing.
    for (int i = 0; i < 2000 && !canvas.drawer().last_frame_whole(); ++i) {
        SDL_Delay(1);
        draw();
    }
    ASSERT_TRUE(canvas.drawer().last_frame_whole());
    expect_pixel(canvas, 640, 360, 0xffffffff, "the card, made in the background");

    canvas.drawer().show_what_is_ready(false);
    later.set_position({3, 0, 0});
    // The green card may or may not have been made in the background by now. Either way it must be
    // there in this frame, so no count is checked.
    draw();
    EXPECT_TRUE(canvas.drawer().last_frame_whole());
    expect_pixel(canvas, 1000, 360, 0x00ff00ff, "turned off, a picture coming into view is there at once");
}

TEST(PackedRaster, GivesBackItsPixelsAndRejectsDamagedBytes) {
    // Runs, lone pixels and a row that is one run, in a picture with alpha.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_RGBA32);
    // Seven pixels to a row: the first is a run of four, a lone pixel and a run of two, the second
    // has no two alike, and the third is a single run of seven zeros.
    const std::uint32_t rows[3][7] = {{1, 1, 1, 1, 2, 3, 3}, {4, 5, 6, 7, 8, 9, 10}, {0, 0, 0, 0, 0, 0, 0}};
    // Copied row by row, because a surface's pitch may be larger than the 7 * 4 = 28 bytes of its
    // pixels.
    for (int y = 0; y < 3; ++y)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, rows[y], sizeof rows[y]);
    const auto packed = engine::sdl::PackedRaster::pack(*surface, false);
    const auto same_pixels = [&](const engine::sdl::PackedRaster& p) {
        SDL_Surface* back = p.unpack();
        // A null surface, a wrong size or a wrong format makes this false, and the rows are then
        // not read at all.
        bool same = back && back->w == 7 && back->h == 3 && back->format->format == SDL_PIXELFORMAT_RGBA32;
        for (int y = 0; same && y < 3; ++y)
            same = std::memcmp(static_cast<Uint8*>(back->pixels) + y * back->pitch, rows[y], sizeof rows[y]) == 0;
        if (back) SDL_FreeSurface(back);
        return same;
    };
    EXPECT_TRUE(same_pixels(packed));
    const std::string bytes = packed.to_bytes();
    const auto read_back = engine::sdl::PackedRaster::from_bytes(bytes);
    ASSERT_TRUE(read_back);
    EXPECT_TRUE(same_pixels(*read_back));

    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string wrong_magic = bytes, long_run = bytes;
    wrong_magic[0] = 'X';
    // The head takes the first 32 bytes, so byte 32 is the first of the packed data. Only this
    // byte changes, and the length stays right.
    long_run[32] = char(0x7f);  // the first header, a run of 4, now claims far more than a row
    // A word is 4 bytes, so both one too few and one too many are tried. Bytes left over after the
    // last row have to be refused as well.
    const Damage damaged[] = {
        {"nothing", ""},
        {"only a head", bytes.substr(0, 32)},
        {"cut short", bytes.substr(0, bytes.size() - 4)},
        {"a word too many", bytes + std::string(4, '\0')},
        {"not a raster", wrong_magic},
        {"a run past the row's end", long_run},
    };
    // Damage gives an empty result and not an exception.
    for (const Damage& d : damaged) EXPECT_FALSE(engine::sdl::PackedRaster::from_bytes(d.bytes)) << d.what;
    SDL_FreeSurface(surface);
}

TEST(SdlRasters, RastersKeptOnDiskSpareTheNextStartAndDamagedOrOutdatedOnesAreMadeAgain) {
    const fs::path folder = files().dir() / "kept_rasters";
    fs::remove_all(folder);
    // Works on a copy, since the picture is edited below and other tests use the original from the
    // same folder.
    fs::copy_file(files().dir() / "art/halves.svg", files().dir() / "art/edited.svg", fs::copy_options::overwrite_existing);
    Scene scene;
    scene.sprite("card", "art/edited.svg", {0, 0, 0});
    // A start of the game: a new drawer, the folder kept from before.
    const auto start = [&] {
        // The canvas is gone when this returns, and its textures and packed rasters with it. Only
        // the folder carries anything over to the next start.
        engine::sdl::OffscreenCanvas canvas(files().dir(), CHOCO_FONT, 1280, 720, engine::sdl::TextureCache::Mode::exact,
                                            engine::sdl::RasterDiskCache(folder));
        canvas.draw(engine::build_draw_list(scene.game.engine));
        expect_pixel(canvas, 640, 300, 0xff0000ff, "upper half");
        expect_pixel(canvas, 640, 420, 0x00ff00ff, "lower half");
        return canvas.drawer().textures().rasterised();
    };
    const auto kept_files = [&] {
        // The order of a folder's entries is not defined, so the tests use an entry by its index
        // only where the order makes no difference.
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path());
        return out;
    };
    EXPECT_EQ(start(), 1u);
    ASSERT_EQ(kept_files().size(), 1u);
    EXPECT_EQ(start(), 0u) << "read back from the disk";

    fs::resize_file(kept_files()[0], fs::file_size(kept_files()[0]) / 2);
    EXPECT_EQ(start(), 1u) << "a damaged file is made again";
    EXPECT_EQ(start(), 0u) << "and kept whole this time";

    // A comment after the end of the picture changes the file but not what it shows, so the
    // colours checked at each start still hold.
    std::ofstream(files().dir() / "art/edited.svg", std::ios::app) << "<!-- edited -->";
    EXPECT_EQ(start(), 1u) << "an edited picture misses the old raster";
    // The raster of the old version is not removed when the new one is kept. It stays until the
    // folder is trimmed.
    EXPECT_EQ(kept_files().size(), 2u);
    // One byte less than both files together, so exactly one has to go and the other fits.
    engine::sdl::RasterDiskCache(folder).trim(fs::file_size(kept_files()[0]) + fs::file_size(kept_files()[1]) - 1);
    EXPECT_EQ(kept_files().size(), 1u) << "trimmed to its budget";

    // Rewritten to the same size and given its old modification time back,
    // as a copy that keeps times does: still not the raster kept.
    const fs::path edited = files().dir() / "art/edited.svg";
    const auto written = fs::last_write_time(edited);
    std::string bytes = engine::read_regular_file(edited, 1 << 20).bytes;
    // The same six letters in capitals, so the size does not change. The last occurrence is the
    // one in the appended comment.
    bytes.replace(bytes.rfind("edited"), 6, "EDITED");
    std::ofstream(edited, std::ios::binary | std::ios::trunc) << bytes;
    // Has to come after the writing stream has closed, which it does at the end of its statement.
    // Writing later would set the time to now again.
    fs::last_write_time(edited, written);
    EXPECT_EQ(start(), 1u) << "the same size and modification time, written again";
}

}  // namespace
