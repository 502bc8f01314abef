/*
 * Prepares a run: the asset and font paths come first, then an engine built on them, whose
 * settings are read before the language is chosen and the game set up. Failures come back as
 * values or go to stderr as text, and the caller decides whether to stop. Event listeners added to
 * the engine carry scene faults, and the log when asked for, to the terminal.
 */
#include "app/game_setup.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/assets/settings_file.hpp"
#include "engine/assets/settings_store.hpp"
#include "engine/platform/sdl/data_paths.hpp"
#include "game/flow/gate_words.hpp"
#include "game/register.hpp"

namespace app {

std::variant<GameFiles, std::string> locate_files(const Options& options) {
    GameFiles files;
    if (options.assets) {
        files.assets = *options.assets;
        // With an error_code the check does not throw: a path that cannot be examined gives false
        // and ends in the same message as an absent one.
        std::error_code error;
        if (!std::filesystem::is_directory(files.assets, error)) return "assets folder " + *options.assets + " does not exist";
    } else if (auto found = engine::sdl::find_assets()) {
        files.assets = *found;
    } else {
        return std::string("the game's assets are missing: no share/choco-cake/assets next to the binary; reinstall, or give --assets DIR");
    }
    files.font = engine::sdl::find_font(files.assets);
    return files;
}

// As SDL reads them on Linux: SDL_PREFERRED_LOCALES ("de_DE,fr"), else LANG
// and then LANGUAGE ("de_DE.UTF-8", "fr:en"), leaving out each one's
// encoding and variant and the "C" locale.
std::vector<std::string> system_languages() {
    std::string locales;
    char separator = ',';
    // A set variable wins even when it is empty: LANG and LANGUAGE are then not looked at, and the
    // list comes back empty.
    if (const char* preferred = std::getenv("SDL_PREFERRED_LOCALES")) {
        locales = preferred;
    } else {
        separator = ':';
        if (const char* lang = std::getenv("LANG")) locales = lang;
        if (const char* fallbacks = std::getenv("LANGUAGE")) {
            if (!locales.empty()) locales += ':';
            locales += fallbacks;
        }
    }
    std::vector<std::string> languages;
    // Start moves past the separator before any continue, so a skipped piece cannot stall the
    // loop. "de_DE.UTF-8:fr:en" gives "de", "fr", "en"; empty pieces are dropped and repeats stay.
    for (std::size_t start = 0; start <= locales.size();) {
        std::size_t end = locales.find(separator, start);
        if (end == std::string::npos) end = locales.size();
        std::string locale = locales.substr(start, end - start);
        start = end + 1;
        if (separator == ':') {
            // The cut comes before the comparison so that "C.UTF-8" is dropped as well as "C".
            locale = locale.substr(0, locale.find_first_of(".@"));
            if (locale == "C") continue;
        }
        const std::size_t first = locale.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        // With no "_" or blank ahead the count is npos minus first, still far past the end, and
        // substr stops at the end. In " fr_CA" first is 1 and "_" is at 3, so two characters are
        // taken: "fr".
        languages.push_back(locale.substr(first, locale.find_first_of("_ ", first) - first));
    }
    return languages;
}

std::unique_ptr<engine::Engine> make_engine(const Options& options, const GameFiles& files, engine::Platform* platform,
                                            const std::vector<std::string>& languages) {
    game::register_game_scripts();
    engine::EngineConfig config;
    config.assets = files.assets;
    if (options.seed) config.seed = *options.seed;
    auto engine = std::make_unique<engine::Engine>(config, platform);

    engine::Settings& settings = engine->settings();
    for (const std::string& message :
         engine::load_settings(settings, files.assets / "settings.json", engine::sdl::user_settings_path()))
        std::fprintf(stderr, "choco-cake: %s\n", message.c_str());
    // Has to follow load_settings, as the stored language is one input of the choice, and to
    // precede set_up_engine, which then finds the chosen language in the settings.
    settings.set("language", game::choose_gate_language(settings.text("language"), languages));
    game::set_up_engine(*engine);

    // A scene that cannot be loaded during play is bad data from outside:
    // always told, with the file and the problem, while the game goes on.
    engine->events().add_listener([](const engine::Event& e) {
        if (e.kind == engine::EventKind::Fault && e.detail == "load_scene")
            std::fprintf(stderr, "choco-cake: cannot load the next scene: %s\n", e.text.c_str());
    });
    if (options.log) {
        // Scripted play writes its report on stdout: the log goes beside it.
        FILE* terminal = options.input ? stderr : stdout;
        // The stream is captured by value because the listener is still called after this function
        // has returned.
        engine->events().add_listener([terminal](const engine::Event& e) {
            if (e.kind == engine::EventKind::Log) std::fprintf(terminal, "%s\n", e.text.c_str());
            else if (e.kind == engine::EventKind::Fault) std::fprintf(terminal, "fault in %s\n", e.text.c_str());
            else return;
            std::fflush(terminal);
        });
    }
    return engine;
}

void keep_switches_in_user_file(engine::Settings& settings) {
    const auto user = engine::sdl::user_settings_path();
    if (!user) {
        std::fprintf(stderr, "choco-cake: there is no preference folder: the sound switches last until the game ends\n");
        return;
    }
    // The settings belong to an engine already made, so the language set in make_engine is set
    // before this keeper exists.
    settings.set_keeper(engine::file_keeper(*user, [](const std::string& problem) {
        std::fprintf(stderr, "choco-cake: the sound switches cannot be kept for the next start: %s\n", problem.c_str());
    }));
}

bool load_first_scene(engine::Engine& engine, int scene) {
    if (auto error = engine.load_scene_now(scene)) {
        std::fprintf(stderr, "choco-cake: cannot start at scene %d: %s\n", scene, error->c_str());
        return false;
    }
    return true;
}

}  // namespace app
