// The 16:9 frame: the letterbox that keeps the picture 16:9 and centred in
// any window, and the way back from output pixels to the logical screen.
#include <array>

#include <gtest/gtest.h>

#include "engine/platform/sdl/letterbox.hpp"

namespace {

TEST(Letterbox, KeepsTheFrameSixteenByNineAndCentred) {
    struct Case {
        int w, h;
        engine::sdl::Viewport expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},  {2560, 1440, {0, 0, 2560, 1440}}, {2560, 1080, {320, 0, 1920, 1080}},
        {1000, 1000, {0, 219, 1000, 562}}, {1280, 800, {0, 40, 1280, 720}},
    };
    for (const Case& c : cases) {
        const auto v = engine::sdl::letterbox(c.w, c.h);
        EXPECT_EQ((std::array{v.x, v.y, v.w, v.h}), (std::array{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << c.w << "x" << c.h;
    }
    // Corners of the frame in output pixels to the logical screen (y up).
    const auto v = engine::sdl::letterbox(2560, 1080);
    EXPECT_EQ(engine::sdl::to_logical(v, 320, 1080), (engine::Vec2{0, 0}));
    EXPECT_EQ(engine::sdl::to_logical(v, 2240, 0), (engine::Vec2{1280, 720}));
}

}  // namespace
