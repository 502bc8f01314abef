#pragma once
// The part of choco-cake that draws lives in a module of its own,
// choco-cake-window.so: the SDL backend, the window and what draws
// pictures. The program loads it (window_loader.hpp) only to open a window
// or to draw a picture (a screenshot, a picture the player keeps), so that
// a headless run loads neither SDL nor the media libraries under it. The
// module uses the program's own engine and app setup, which the program
// exports to it (window_module_exports.list); this table is all it offers. The two may have C++ runtimes of their
// own (see app/CMakeLists.txt): no exception crosses between them.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/scripted/scripted_play.hpp"
#include "engine/platform/platform.hpp"

namespace engine {
struct DrawList;
}

namespace app {

// What plays a run with no person at the controls: an input script, or
// autoplay. Given the engine with its first scene loaded and the host's way
// of running a frame; returns the exit status.
using Player = std::function<int(engine::Engine&, const scripted::Host&)>;

// Draws a frame's list into a picture in memory and saves it as a PNG;
// false with the reason when it cannot.
using SavePicture = std::function<bool(const engine::DrawList& list, const std::string& path, std::string& error)>;

struct WindowModule {
    // The version of the build the module comes from: only a module of the
    // program's own version is used.
    const char* version;
    // The game in a window, played by the player or by play; the exit status.
    int (*run_windowed)(const Options& options, const GameFiles& files, const Player* play,
                        std::chrono::steady_clock::time_point started);
    // Headless screenshots of width x height pixels, drawn by the software
    // renderer; none, with the reason in error, when they cannot be drawn.
    SavePicture (*screenshots)(const GameFiles& files, int width, int height, bool fill_screen, std::string& error);
    // The pictures the player keeps, drawn and saved as in a window.
    std::unique_ptr<engine::PictureKeeper> (*picture_keeper)(const GameFiles& files);
};

}  // namespace app

// The module's one entry point.
extern "C" const app::WindowModule* choco_window_module();
