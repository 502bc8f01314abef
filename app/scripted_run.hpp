#pragma once
// Scripted play (--input): the script is read and checked before anything
// starts, then replayed against the engine with the host's own way of
// running a frame and taking a screenshot.
#include <cstdint>
#include <optional>
#include <string>

#include "app/scripted/scripted_play.hpp"

namespace app {

// Empty after telling what is wrong on stderr ("FILE:LINE: message"). The
// script's choices {a|b} are made with random numbers from the seed.
std::optional<scripted::InputScript> read_script(const std::string& file, std::uint32_t seed);
// Replays the script, one JSON line per report on stdout; the exit status.
int play_script(engine::Engine& engine, const scripted::InputScript& script, const scripted::Host& host, double fps);

}  // namespace app
