#pragma once
// Monkey play: random taps, drags, holds and Back presses over one scene,
// headless and under a seed, for a given amount of game time, as a child
// who bangs on the screen would play. It counts the faults the engine caught
// by kind, catches anything that escapes a frame, treats the game quitting
// (the exit dialog's yes) as a normal end of a round, and checks after each
// round that the stage can still be finished: the scene's normal play
// (assets/autoplay/sceneN.txt, an input script) is replayed from wherever
// the monkey left the stage, which should load the next scene. A normal play
// does not expect every state the monkey can leave (the title's exit dialog
// left open, say), so a round it does not finish is only noted, with its
// script kept for a look; the stage counts as broken when the normal play
// then does not finish it from a new load either, in the same process. With
// `follow_guide` the guide follower gives a second opinion on each of these.
//
// The play is cut into rounds; each starts a new engine on the scene, so a
// round that leaves the scene (or quits) hands over to the next one. What
// the monkey does is written down as an input script, so a bad round can be
// replayed with choco-cake --input and looked at.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace monkey {

struct Options {
    std::filesystem::path assets;
    int scene = 0;
    std::uint32_t seed = 1;
    double game_seconds = 300;  // monkey play in all, not counting the finish checks
    double round_seconds = 60;
    double fps = 60;
    // The scene's normal play; none: no finish check.
    std::optional<std::filesystem::path> autoplay;
    // The guide follower's second opinion: where the normal play does not
    // finish the stage, the guide follower (--autoplay --follow-guide) plays
    // on from where it left the stage, and the round counts as unfinished
    // (the stage as broken) only when that does not lead on either.
    bool follow_guide = false;
    // Where to write, as an input script, each round that crashed, logged a
    // fault, or after which the stage could not be finished; none: nowhere.
    std::optional<std::filesystem::path> keep;
};

struct Report {
    int scene = 0;
    std::uint32_t seed = 0;
    double game_seconds = 0;
    int rounds = 0;
    std::map<std::string, std::size_t> actions;  // "tap", "drag", "hold", "back", "idle"
    std::map<std::string, std::size_t> faults;   // by fault message (handler: why), and error log lines
    std::vector<std::string> crashes;            // what escaped a frame, with its round
    int quits = 0;                               // rounds that ended with the game quitting
    std::map<int, int> scenes_left_to;           // rounds that loaded another scene: by its index (-1: it could not be loaded)
    int finish_checks = 0;
    int finished_by_guide = 0;                   // checks the normal play did not pass and the guide follower did
    std::vector<std::string> unfinished;         // rounds after which the normal play did not finish (nor the guide follower)
    std::vector<std::string> broken;             // ...nor from a new load of the scene
    std::vector<std::string> errors;             // the scene or its normal play cannot be read
    std::vector<std::string> kept;               // the scripts written of bad rounds, one per round

    std::size_t fault_count() const;
    // Everything read, no crash, and the stage could always be finished.
    bool ok() const { return errors.empty() && crashes.empty() && broken.empty(); }
};

Report play(const Options& options);
void print(const Report& report, std::ostream& out);

}  // namespace monkey
