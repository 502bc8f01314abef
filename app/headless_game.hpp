#pragma once
// The game with no window and no sound, as fast as the computer goes:
// frames are fixed steps of game time and nothing is drawn except for a
// screenshot, which the software renderer draws into a picture in memory
// (1280x720 unless asked for another size).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/platform/sdl/offscreen_canvas.hpp"

namespace app {

class HeadlessGame {
public:
    HeadlessGame(engine::Engine& engine, double fps, std::filesystem::path assets, std::filesystem::path font,
                 int width = engine::picture_width, int height = engine::picture_height)
        : engine_(engine), step_(1.0 / fps), assets_(std::move(assets)), font_(std::move(font)), width_(width), height_(height) {}

    void run_frame() { engine_.step(step_); }
    bool screenshot(const std::string& path, std::string& error);

private:
    engine::Engine& engine_;
    double step_;
    std::filesystem::path assets_, font_;
    int width_, height_;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;  // made at the first screenshot
};

}  // namespace app
