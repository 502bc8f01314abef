#pragma once
// Autoplay: the whole game played with no person at the controls, from the
// title through every stage to the final screen and round again. Each scene
// is played by its own input script, assets/autoplay/sceneN.txt, through the
// same input path as scripted play: taps, drags and holds at the places of
// the scene's own objects, nothing a player could not do.
//
// With `follow_guide` each scene is played instead by the guide follower
// (guide_follower.hpp), which reads only what the screen shows a child; it
// stops when the guide does not lead on.
//
// It doubles as the end-to-end check of the game: it stops at once on a
// caught fault, on a stage that does not finish in time, and on a scene that
// does not follow in the chain 0, 1, ... 9, then 0 or 1.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/scripted/scripted_play.hpp"
#include "engine/engine.hpp"

namespace autoplay {

struct Plan {
    std::filesystem::path scripts;     // the folder of sceneN.txt
    bool follow_guide = false;         // the guide follower plays, not the scripts
    std::optional<long> rounds;        // none: until the game quits (the window is closed)
    std::uint32_t seed = 1;            // the choices of the scripts ({a|b}), round after round
    double fps = 60;
    // Extra game seconds before every touch, so that a person watching can
    // follow (a child's pace in a window); 0 headless.
    double pause_before_touch = 0;
    // Game seconds a scene may take from its load to the next one.
    double stage_time_limit = 240;
};

// Exit statuses beside 0 (every round played, or the game quit).
constexpr int cannot_start = 1;  // a script is missing or has a bad line
constexpr int failed = 3;        // a fault, a stage that never ends, a scene out of the chain,
                                 // a guide that does not lead on

// Plays from the scene the engine has loaded; JSON lines on `out` as in
// scripted play, plus {"round": {...}} at the end of each round (with the
// steps the follower took in each scene), {"follow": {...}} for each step of
// the guide follower with what it read to take it, and the
// reason for stopping early on `problems`.
int run(engine::Engine& engine, const scripted::Host& host, const Plan& plan, std::ostream& out,
        std::ostream& problems);

}  // namespace autoplay
