#pragma once
// What every way of running the game shares: finding its files, making the
// engine with the game's scripts registered and its settings read, and the
// debug log on the terminal.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/options.hpp"
#include "engine/engine.hpp"

namespace app {

struct GameFiles {
    std::filesystem::path assets;
    std::filesystem::path font;
};

// The assets folder (--assets or found from the binary) and the font; the
// message when there is none.
std::variant<GameFiles, std::string> locate_files(const Options& options);

// The system's preferred languages, most preferred first ("de", "en").
std::vector<std::string> system_languages();

// A new engine for the assets, its settings read from the shipped file and
// the user's copy (problems told on stderr), the grown-up check's language
// chosen from the setting and the given preferred languages, then set up as
// the game runs (the sound switches as the settings have them), and with
// --log the debug log and caught faults printed as they happen.
std::unique_ptr<engine::Engine> make_engine(const Options& options, const GameFiles& files, engine::Platform* platform,
                                            const std::vector<std::string>& languages);

// The switches the player sets in the game are written into the user's
// settings file in the preference folder (a problem is told once).
void keep_switches_in_user_file(engine::Settings& settings);

// Loads the first scene; false after telling why on stderr.
bool load_first_scene(engine::Engine& engine, int scene);

}  // namespace app
