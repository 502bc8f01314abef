#pragma once
// What the SDL backend's tests share: pictures and sounds made for them in a
// folder of their own, a scene with only its camera drawn by the software
// renderer into memory, and a pixel check with room for the rounding of
// blending. Each test sets SDL's dummy drivers for itself, so that no display
// and no sound device are needed.
#include <cstdint>
#include <filesystem>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/media/sprite.hpp"
#include "engine/platform/sdl/offscreen_canvas.hpp"
#include "tests/support/game_fixture.hpp"

namespace test::sdl_backend {

namespace fs = std::filesystem;

// Pictures and sounds made for the tests, in a folder of their own.
class TestFiles {
public:
    TestFiles();
    ~TestFiles();
    const fs::path& dir() const { return dir_; }

private:
    static fs::path new_folder();
    void svg(const char* name, const char* body);
    void wav(const char* name, double seconds);

    fs::path dir_;
};

// Made once for the whole test program, removed at its end.
const TestFiles& files();

// A scene with only its camera; objects are added by each test.
struct Scene {
    Scene();
    engine::Sprite& sprite(const char* name, const char* image, engine::Vec3 at, engine::Vec3 turn = {});
    // A yellow label of eight upright stems across the middle of the frame.
    engine::Text& yellow_stems();
    // Draws into a frame of the given output size, returns the canvas.
    std::unique_ptr<engine::sdl::OffscreenCanvas> draw(int width = 1280, int height = 720);

    test::Game game{{{0, test::scene_with("")}}};
};

std::string hex(std::uint32_t rgba);

// The same size, pixel format and pixels, to the bit.
bool same_pixels(const SDL_Surface& a, const SDL_Surface& b);

// Each channel within 3 of the expected one (rounding of blending).
void expect_pixel(const engine::sdl::OffscreenCanvas& canvas, int x, int y, std::uint32_t expected, const char* what);

}  // namespace test::sdl_backend
