#pragma once
// The game with no window and no sound, as fast as the computer goes:
// frames are fixed steps of game time and nothing is drawn except for a
// screenshot, which the software renderer draws into a picture in memory
// (1280x720 unless asked for another size). The window module, which draws
// it, is loaded at the first screenshot.
#include <string>

#include "app/game_setup.hpp"
#include "app/window_module.hpp"
#include "engine/engine.hpp"

namespace app {

class HeadlessGame {
public:
    HeadlessGame(engine::Engine& engine, double fps, GameFiles files, int width = engine::picture_width,
                 int height = engine::picture_height)
        : engine_(engine), step_(1.0 / fps), files_(std::move(files)), width_(width), height_(height) {}

    void run_frame() { engine_.step(step_); }
    bool screenshot(const std::string& path, std::string& error);

private:
    engine::Engine& engine_;
    double step_;
    GameFiles files_;
    int width_, height_;
    SavePicture save_;  // made at the first screenshot
};

}  // namespace app
