#pragma once
// The command line of choco-cake.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/picture.hpp"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    int scene = 0;
    bool log = false;
    std::optional<std::string> assets;    // another assets folder
    bool software = false;                // software drawing instead of the graphics card
    bool gpu = false;                     // the graphics driver even when it draws in software
    int width = engine::picture_width, height = engine::picture_height;  // the window at the start; headless, the screenshots
    // Scripted play.
    bool headless = false;
    std::optional<std::string> input;     // script file, "-" for stdin
    double fps = 60;
    std::optional<std::uint32_t> seed;
    // Autoplay: the game plays itself, round after round.
    bool autoplay = false;
    std::optional<long> rounds;           // none: one headless, until closed in a window
    bool follow_guide = false;            // played by the guide follower, not the stages' scripts
    // Measuring and checking: stop after this many frames, saving the last one.
    std::optional<long> frames;
    std::optional<std::string> screenshot;
};

// The options, or a message saying what is wrong with the command line.
std::variant<Options, std::string> parse_options(int argc, const char* const* argv);
const char* help_text();
// "choco-cake" and the version the build was made from (CMake's project version).
const char* version_text();

}  // namespace app
