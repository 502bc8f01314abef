// choco-monkey: monkey play over the game's scenes, headless. See --help.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <algorithm>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "engine/core/decimal.hpp"
#include "tools/monkey/monkey.hpp"

namespace {

// Reads the whole command line into one set of options, then plays the chosen scenes one after
// another and prints each report as it comes. Play starts only once every argument is read, so an
// option counts for all scenes, even those named before it. Between scenes only the scene number
// and the path of its normal play change. A bad argument ends the run with status 2 before
// anything is played.
const char* const help =
    "Usage: choco-monkey [options] [SCENE...]\n"
    "Random taps, drags, holds and Back presses over each scene (default: every\n"
    "scene file there is), headless, then a check that the stage can still be\n"
    "finished by its normal play (assets/autoplay/sceneN.txt).\n"
    "\n"
    "  --minutes M   game minutes of monkey play per scene (default 5)\n"
    "  --round S     game seconds of each round; each starts from the scene's load (default 60)\n"
    "  --seed S      seed of the monkey's choices (default 1)\n"
    "  --assets DIR  the game's assets (default: the source tree's)\n"
    "  --follow-guide  where the normal play does not finish the stage, the guide\n"
    "                follower (choco-cake --autoplay --follow-guide) plays on from\n"
    "                there as a second opinion\n"
    "  --keep DIR    write each round that crashed, logged a fault or left the\n"
    "                stage unfinished to DIR as an input script, to replay with\n"
    "                choco-cake --input\n"
    "\n"
    "Exit status: 0 when nothing crashed and the stage could be finished after\n"
    "every round, 1 otherwise, 2 for a bad command line.\n";

// True only when the whole text is a number. A false result may still have changed the value: for
// an int, "12x" stores 12 and then fails because the "x" is left over, so callers must test the
// result first.
template <class T>
bool read_number(const std::string& text, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        const auto read = engine::parse_decimal(text);
        if (read) value = T(*read);
        return read.has_value();
    } else {
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        return !text.empty() && error == std::errc() && stop == end;
    }
}

int usage_error(const std::string& message) {
    std::fprintf(stderr, "choco-monkey: %s\nTry 'choco-monkey --help'.\n", message.c_str());
    return 2;
}

// The scenes with a file (scenes/sceneN.json), in order.
std::vector<int> every_scene(const std::filesystem::path& assets) {
    std::vector<int> scenes;
    std::error_code error;
    // With the error code passed in, a missing directory gives an empty loop instead of an
    // exception, and main then reports that there are no scene files.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes", error)) {
        const std::string stem = entry.path().stem().string();
        int scene = 0;
        // The prefix test must come before substr(5), which throws on a stem shorter than five
        // characters. "scene12.json" gives "12" and so 12; "scene.json" leaves an empty text and
        // is passed over.
        if (entry.path().extension() == ".json" && stem.starts_with("scene") && read_number(stem.substr(5), scene) && scene >= 0)
            scenes.push_back(scene);
    }
    // Directory order is unspecified; sorting as numbers puts scene 2 before scene 10.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

}  // namespace

int main(int argc, char** argv) {
    monkey::Options options;
    options.assets = CHOCO_ASSETS;
    double minutes = 5;
    std::vector<int> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the argument it returns, so call it just once per option.
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(help, stdout);
            return 0;
        } else if (arg == "--minutes") {
            // Zero is refused and 1440 accepted. Written as a negated range, the test would turn
            // down a NaN too.
            if (!read_number(value(), minutes) || !(minutes > 0 && minutes <= 24 * 60))
                return usage_error("--minutes needs a number of minutes from 0 to 1440");
        } else if (arg == "--round") {
            if (!read_number(value(), options.round_seconds) || !(options.round_seconds >= 1 && options.round_seconds <= 3600))
                return usage_error("--round needs a number of seconds from 1 to 3600");
        } else if (arg == "--seed") {
            if (!read_number(value(), options.seed)) return usage_error("--seed needs a whole number from 0 to 4294967295");
        } else if (arg == "--assets") {
            options.assets = value();
        } else if (arg == "--follow-guide") {
            options.follow_guide = true;
        } else if (arg == "--keep") {
            options.keep = value();
        } else {
            int scene = 0;
            if (!read_number(arg, scene) || scene < 0) return usage_error("unknown option or scene \"" + arg + "\"");
            scenes.push_back(scene);
        }
    }
    options.game_seconds = minutes * 60;
    if (scenes.empty()) scenes = every_scene(options.assets);
    if (scenes.empty()) return usage_error("no scene files in " + (options.assets / "scenes").string());

    bool all_ok = true;
    for (int scene : scenes) {
        options.scene = scene;
        const auto autoplay = options.assets / "autoplay" / ("scene" + std::to_string(scene) + ".txt");
        // Set anew for each scene, since the options are shared: otherwise a scene without a
        // normal play would be checked with the previous one's.
        options.autoplay = std::filesystem::exists(autoplay) ? std::optional(autoplay) : std::nullopt;
        const monkey::Report report = monkey::play(options);
        monkey::print(report, std::cout);
        // A fatal signal in a later scene ends the process without flushing streams, so finished
        // reports must be out by then.
        std::cout.flush();
        // One failed scene settles the exit status but does not stop the rest.
        all_ok = all_ok && report.ok();
    }
    return all_ok ? 0 : 1;
}
