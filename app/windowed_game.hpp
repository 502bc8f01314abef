#pragma once
// The game in a window. run_frame() is one whole frame (events, one engine
// step, drawing, presenting, pacing); the desktop calls it in a plain loop,
// and a browser build can call the same function once per animation frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/platform/sdl/frame_clock.hpp"
#include "engine/platform/sdl/input_feeder.hpp"
#include "engine/platform/sdl/scene_drawer.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/platform/sdl/window.hpp"

namespace app {

class WindowedGame {
public:
    WindowedGame(engine::Engine& engine, engine::sdl::Window& window, engine::sdl::SdlPlatform& platform,
                 const std::filesystem::path& assets, const std::filesystem::path& font, engine::sdl::RasterDiskCache kept);

    // False when the game has ended: the window was closed or the game quit.
    bool run_frame();
    // Scripted play: every frame is this long in game time, and the
    // player's own mouse, touches and keys are not fed to the game.
    // Every frame of it waits for the pictures it shows.
    void use_fixed_step(double seconds);
    // Draws the current state, every picture in place, and saves the
    // window's pixels as a PNG.
    bool screenshot(const std::string& path, std::string& error);
    // Pictures being made since before the window opened.
    void adopt(std::unique_ptr<engine::sdl::RasterBatch> pictures) { drawer_.adopt(std::move(pictures)); }
    // With the setting first_frame_at_once the first frames show what is
    // ready and the pictures come in over the next ones; true once a frame
    // showed every picture (from the first frame with the setting off).
    bool first_screen_whole() const { return first_screen_whole_; }
    // The player closed the window.
    bool closed() const { return closed_; }

private:
    void handle_events();
    void draw();
    void stop_showing_what_is_ready();
    // Taller than wide, with the setting on: the game holds still and asks
    // for the device to be turned; true while it does.
    bool held_upright();

    engine::Engine& engine_;
    engine::sdl::Window& window_;
    engine::sdl::SdlPlatform& platform_;
    engine::sdl::SceneDrawer drawer_;
    engine::sdl::InputFeeder input_;
    engine::sdl::FrameClock clock_;
    std::optional<double> fixed_step_;
    double frame_time_ = engine::sdl::FrameClock::frame_seconds;
    bool closed_ = false;
    bool showing_what_is_ready_;
    bool first_screen_whole_ = false;
    bool turn_to_landscape_;
    bool upright_ = false;
};

}  // namespace app
