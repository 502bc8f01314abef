#pragma once
// Scripted play (--input): the script is read and checked before anything
// starts, then replayed against the engine with the host's own way of
// running a frame and taking a screenshot.
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace app {

struct LoadedScript;

struct ScriptHost {
    std::function<void()> step_frame;
    std::function<bool(const std::string& path, std::string& error)> screenshot;
};

// Null after telling what is wrong on stderr ("FILE:LINE: message").
std::shared_ptr<LoadedScript> read_script(const std::string& file);
// Replays the script, one JSON line per report on stdout; the exit status.
int play_script(engine::Engine& engine, const LoadedScript& script, const ScriptHost& host, double fps);

}  // namespace app
