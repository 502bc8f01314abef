// Rasterising the game's own pictures on worker threads: a batch gives
// exactly the pixels that rasterising each picture alone gives.
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/raster_batch.hpp"
#include "tests/support/sdl_backend_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using test::sdl_backend::same_pixels;
using engine::sdl::LoadedPicture;
using engine::sdl::PictureKey;

TEST(RasterBatch, ThreadedGivesThePixelsOfEachPictureRasterisedAlone) {
    // The sugar-sheet step's art, its dashed patterns among it, at sizes
    // a small window shows them.
    const fs::path assets = CHOCO_ASSETS;
    std::vector<PictureKey> keys;
    for (const char* name : {"matt_4_pattern", "matt_1_pattern", "matt_2_pattern", "matt_3_pattern", "matt_4", "matt_1",
                             "matt_stencil", "cake_body", "cake_top_smooth", "background", "board_plain", "bunty_1"})
        for (const int width : {300, 420})
            keys.push_back({std::string("art/scene8/") + name + ".svg", width});

    std::vector<LoadedPicture> alone;
    for (const PictureKey& key : keys) {
        alone.push_back(engine::sdl::load_picture(assets, key, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(alone.back().surface) << key.first << ": " << alone.back().problem;
    }
    for (int round = 0; round < 4; ++round) {
        engine::sdl::RasterBatch batch(assets, keys);
        const auto made = batch.take();
        ASSERT_EQ(made.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(made[i].second.surface) << keys[i].first;
            EXPECT_TRUE(same_pixels(*made[i].second.surface, *alone[i].surface))
                << keys[i].first << " at " << keys[i].second << " pixels wide, round " << round;
            SDL_FreeSurface(made[i].second.surface);
        }
    }
    for (LoadedPicture& picture : alone) SDL_FreeSurface(picture.surface);
}

}  // namespace
