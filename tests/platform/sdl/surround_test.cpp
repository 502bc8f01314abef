// The surround of the 16:9 frame in windows of other shapes: where the
// mirrored backdrop and the plain colours go, and the real scenes drawn at
// phone, tablet and wide-screen shapes with no black left at the edges,
// the backdrop going on across the frame's edge and nothing parked outside
// the camera's view showing.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/surround.hpp"
#include "tests/support/sdl_backend_fixture.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using namespace test::sdl_backend;

struct Shape {
    int width, height;
};
constexpr Shape shapes[] = {{844, 390}, {1024, 768}, {2560, 1080}, {1600, 1200}, {1280, 720}, {3200, 900}, {900, 1000}};

long area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? long(r.w) * r.h : 0; }

TEST(Surround, TheFrameTheBandsAndWhatLiesBeyondCoverTheWindowOnce) {
    for (const auto [width, height] : shapes) {
        const engine::sdl::Viewport frame = engine::sdl::letterbox(width, height);
        const engine::sdl::Surround s = engine::sdl::surround_of(frame, width, height);
        const SDL_Rect parts[] = {{frame.x, frame.y, frame.w, frame.h}, s.bands.left, s.bands.right, s.bands.top, s.bands.bottom,
                                  s.beyond.left, s.beyond.right, s.beyond.top, s.beyond.bottom};
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        long covered = 0;
        for (const SDL_Rect& a : parts) {
            covered += area(a);
            if (area(a) == 0) continue;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= width && a.y + a.h <= height) << shape;
            for (const SDL_Rect& b : parts)
                if (&a != &b && area(b) > 0) {
                    EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << shape << ": parts overlap";
                }
        }
        EXPECT_EQ(covered, long(width) * height) << shape;
        // Within 4:3 to 21:9 the mirrored backdrop reaches the edges.
        const double shape_ratio = double(width) / height;
        if (shape_ratio >= 4.0 / 3 - 0.01 && shape_ratio <= 21.0 / 9 + 0.01) {
            EXPECT_LE(area(s.beyond.left) + area(s.beyond.right) + area(s.beyond.top) + area(s.beyond.bottom), 2L * (width + height))
                << shape;
        }
    }
}

// A stage as the player sees it at a window shape, with the surround on.
std::unique_ptr<engine::sdl::OffscreenCanvas> draw_stage(test::StageFixture& stage, Shape shape) {
    auto canvas = std::make_unique<engine::sdl::OffscreenCanvas>(CHOCO_ASSETS, CHOCO_FONT, shape.width, shape.height);
    canvas->drawer().set_surround(true);
    canvas->draw(engine::build_draw_list(stage.game.engine));
    return canvas;
}

int channel_gap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 8; shift < 32; shift += 8) gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return gap;
}

TEST(Surround, EachSceneFillsTheWindowWithItsBackdropAndNoBlackBars) {
    for (const int scene : {0, 3, 7}) {
        test::StageFixture stage(scene, scene + 1);
        for (const Shape shape : {Shape{844, 390}, Shape{1024, 768}, Shape{2560, 1080}, Shape{1600, 1200}}) {
            const auto canvas = draw_stage(stage, shape);
            const engine::sdl::Viewport frame = engine::sdl::letterbox(shape.width, shape.height);
            const std::string where = "scene " + std::to_string(scene) + " at " + std::to_string(shape.width) + "x" +
                                      std::to_string(shape.height);
            // Along every edge of the window, not one black pixel.
            int black = 0;
            for (int x = 0; x < shape.width; ++x)
                black += canvas->pixel(x, 0) == 0x000000ff || canvas->pixel(x, shape.height - 1) == 0x000000ff;
            for (int y = 0; y < shape.height; ++y)
                black += canvas->pixel(0, y) == 0x000000ff || canvas->pixel(shape.width - 1, y) == 0x000000ff;
            EXPECT_EQ(black, 0) << where;
            // Across the frame's edge the backdrop goes on: the pixel just
            // outside mirrors the one just inside, along most of the edge.
            int seams = 0, samples = 0;
            if (frame.x > 0)
                for (int y = frame.y + 4; y < frame.y + frame.h - 4; y += 7, ++samples)
                    seams += channel_gap(canvas->pixel(frame.x - 1, y), canvas->pixel(frame.x, y)) > 24;
            if (frame.y > 0)
                for (int x = frame.x + 4; x < frame.x + frame.w - 4; x += 7, ++samples)
                    seams += channel_gap(canvas->pixel(x, frame.y - 1), canvas->pixel(x, frame.y)) > 24;
            EXPECT_GT(samples, 0) << where;
            EXPECT_LE(seams * 10, samples) << where << ": the backdrop breaks off at the frame's edge";
        }
    }
}

TEST(Surround, WhatTheScenesParkOutsideTheViewNeverShowsAndThePictureIsTheSame) {
    // The next button waits at x = 7, beside the frame where a 21:9 window
    // shows the mirrored wall; the exit panel waits at x = 10.
    for (const auto& [scene, parked] : {std::pair{3, "NxtBtn"}, std::pair{0, "ExitPanel"}}) {
        test::StageFixture stage(scene, scene + 1);
        const Shape wide{2560, 1080};
        const auto with = draw_stage(stage, wide);
        stage.object(parked)->set_active(false);
        const auto without = draw_stage(stage, wide);
        int differ = 0;
        for (int y = 0; y < wide.height; y += 3)
            for (int x = 0; x < wide.width; x += 3) differ += with->pixel(x, y) != without->pixel(x, y);
        EXPECT_EQ(differ, 0) << parked << " shows in scene " << scene;
    }
    // Inside the frame the surround changes nothing.
    test::StageFixture stage(3, 4);
    engine::sdl::OffscreenCanvas plain(CHOCO_ASSETS, CHOCO_FONT, 1024, 768);
    plain.draw(engine::build_draw_list(stage.game.engine));
    const auto surrounded = draw_stage(stage, {1024, 768});
    const engine::sdl::Viewport frame = engine::sdl::letterbox(1024, 768);
    int differ = 0;
    for (int y = frame.y; y < frame.y + frame.h; y += 3)
        for (int x = frame.x; x < frame.x + frame.w; x += 3) differ += plain.pixel(x, y) != surrounded->pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(plain.pixel(512, 10), 0x000000ffu) << "with the surround off the bars stay black";
}

}  // namespace
