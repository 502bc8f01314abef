#pragma once
// Plays a stage the way a child would, through its input script in
// assets/autoplay/sceneN.txt: the script starts where the scene has just
// been loaded and ends once the next scene is on screen.
#include <string>
#include <vector>

#include "tests/support/game_fixture.hpp"

namespace test {

struct Autoplay {
    int status = -1;
    // Commands the run could not carry out ("error" lines), with their line numbers.
    std::vector<std::string> errors;
};

// Runs the autoplay script of `scene` on the game as it is now; a script
// that does not parse fails the test.
Autoplay autoplay(Game& game, int scene);

}  // namespace test
