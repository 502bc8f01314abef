// The game's window on SDL's offscreen video driver: its size, its
// letterbox when resized, and taps in the bars of a wide window.
#include <array>
#include <memory>
#include <variant>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/input_feeder.hpp"
#include "engine/platform/sdl/letterbox.hpp"
#include "engine/platform/sdl/window.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Vec3;

// The game's window, opened on the offscreen video driver for one test.
class SdlWindow : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        video_ = true;
        auto opened = engine::sdl::Window::open("test");
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::sdl::Window>>(opened)) << std::get<std::string>(opened);
        window_ = std::move(std::get<std::unique_ptr<engine::sdl::Window>>(opened));
    }
    void TearDown() override {
        window_.reset();  // closed before the video it was opened on
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    engine::sdl::Window& window() { return *window_; }

private:
    bool video_ = false;
    std::unique_ptr<engine::sdl::Window> window_;
};

TEST_F(SdlWindow, OpensAt1280x720AndLetterboxesWhenResized) {
    auto v = window().screen_map().viewport;
    EXPECT_EQ((std::array{v.x, v.y, v.w, v.h}), (std::array{0, 0, 1280, 720}));

    SDL_SetWindowSize(window().handle(), 1000, 1000);
    SDL_Event event;
    bool resized = false;
    while (SDL_PollEvent(&event)) resized = window().handle(event) || resized;
    EXPECT_TRUE(resized && window().take_resized());
    v = window().screen_map().viewport;
    EXPECT_EQ((std::array{v.x, v.y, v.w, v.h}), (std::array{0, 219, 1000, 562}));
    // A point in the middle of the window is the middle of the frame.
    const engine::Vec2 middle = window().screen_map().from_window_point(500, 500);
    EXPECT_NEAR(middle.x, 640, 1);
    EXPECT_NEAR(middle.y, 360, 1);
}

// A 2560x1080 window (21:9) shows the 16:9 picture between two bars 320
// pixels wide. Scene 2 parks its next button at x = 7, under the right-hand
// bar, with its sprite button on, until it slides in to x = 4.
TEST_F(SdlWindow, ATapInABarOfAWideWindowReachesNothingAndOneInThePictureDoes) {
    SDL_SetWindowSize(window().handle(), 2560, 1080);
    for (SDL_Event event; SDL_PollEvent(&event);) window().handle(event);
    const engine::sdl::ScreenMap map = window().screen_map();
    ASSERT_EQ(map.viewport.x, 320);

    test::Game game;
    game.load(2);
    engine::sdl::InputFeeder feeder(game.engine.input());
    // Where a world point is in the window, through the letterbox.
    const auto window_point = [&](const Vec3& world) {
        const engine::Vec2 logical = game.driver.to_screen(world);
        const float s = map.viewport.scale();
        return engine::Vec2{(float(map.viewport.x) + logical.x * s) * map.window_width / map.output_width,
                            (float(map.viewport.y) + (float(engine::picture_height) - logical.y) * s) *
                                map.window_height / map.output_height};
    };
    const auto click = [&](const Vec3& world) {
        const engine::Vec2 at = window_point(world);
        SDL_Event e{};
        e.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, int(at.x), int(at.y)};
        feeder.handle(e, map);
        game.driver.run_for(0.1);
        e.button.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        feeder.handle(e, map);
        game.driver.run_for(0.5);
    };
    const auto touch = [&](const Vec3& world) {
        const engine::Vec2 at = window_point(world);
        SDL_Event e{};
        e.tfinger = {SDL_FINGERDOWN, 0, 1, 5, at.x / map.window_width, at.y / map.window_height, 0, 0, 1, 0};
        feeder.handle(e, map);
        game.driver.run_for(0.1);
        e.tfinger.type = SDL_FINGERUP;
        feeder.handle(e, map);
        game.driver.run_for(0.5);
    };

    const Vec3 parked = game.centre_of("NxtBtn") - Vec3{0.3f, 0, 0};  // still on the button, inside the bar
    ASSERT_GT(window_point(parked).x, 2240);
    ASSERT_LT(window_point(parked).x, 2560);
    click(parked);
    touch(parked);
    EXPECT_EQ(game.sounds_of("NxtBtn"), 0u) << "no press reached the button under the bar";
    EXPECT_EQ(game.engine.scene_index(), 2);

    game.driver.run_for(6);  // the next button slides into the picture
    ASSERT_EQ(game.find("NxtBtn").position().x, 4);
    click(game.centre_of("NxtBtn"));
    EXPECT_EQ(game.engine.scene_index(), 3) << "a tap in the picture reaches it";
}

}  // namespace
