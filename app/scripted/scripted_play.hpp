#pragma once
// Scripted play: replays an input script of taps, drags and key presses
// against a running engine and writes what a player would see and hear, one
// JSON object a line. The app calls it for both headless and windowed runs;
// the host supplies the frame step and the screenshot, which differ.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <variant>

#include "app/scripted/input_script.hpp"
#include "engine/engine.hpp"

namespace scripted {

struct Host {
    std::function<void()> step_frame;  // runs exactly one engine frame
    // Saves the current view as PNG; false with the reason when it cannot.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Asked before every frame; true ends the replay early, as a quit does.
    std::function<bool()> stop;
};

// Replays the script, writing one JSON object per line to out; returns the
// exit status: 0 when the script ran to its end or the game quit. A command
// that cannot be carried out (an object that is not there, a screenshot
// that fails) writes an "error" line and the run goes on.
int run_input_script(engine::Engine& engine, const InputScript& script, const Host& host, double fps,
                     std::ostream& out);

class OutputLines;
// Only the commands, for a caller that reports the game's events itself
// (autoplay plays one script after another into the same output).
void play_commands(engine::Engine& engine, const InputScript& script, const Host& host, double fps,
                   OutputLines& out);

}  // namespace scripted
