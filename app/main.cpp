// choco-cake: the game in a window, or replayed from an input script with
// or without one. See --help. The program itself holds no SDL: the window
// and what draws are the window module's (window_module.hpp), loaded when
// the run needs them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/autoplay.hpp"
#include "app/game_setup.hpp"
#include "app/headless_game.hpp"
#include "app/options.hpp"
#include "app/pictures_on_demand.hpp"
#include "app/scripted_run.hpp"
#include "app/window_loader.hpp"
#include "engine/platform/pictures_only_platform.hpp"

namespace {

using Clock = std::chrono::steady_clock;

using app::Player;

// In a window autoplay waits a little before each touch, so that a person
// watching can follow it.
constexpr double child_pause_seconds = 0.6;

Player autoplayer(const app::Options& options, const app::GameFiles& files) {
    autoplay::Plan plan;
    plan.scripts = files.assets / "autoplay";
    plan.rounds = options.rounds;
    if (options.headless && !plan.rounds) plan.rounds = 1;
    if (options.seed) plan.seed = *options.seed;
    plan.fps = options.fps;
    plan.follow_guide = options.follow_guide;
    if (!options.headless) plan.pause_before_touch = child_pause_seconds;
    return [plan](engine::Engine& engine, const scripted::Host& host) {
        return autoplay::run(engine, host, plan, std::cout, std::cerr);
    };
}

int run_headless(const app::Options& options, const app::GameFiles& files, const Player& play) {
    // No sound and no browser; the cake's pictures go where the environment says.
    engine::PicturesOnlyPlatform platform(std::make_unique<app::PicturesOnDemand>(files));
    auto engine = app::make_engine(options, files, &platform, app::system_languages());
    if (!app::load_first_scene(*engine, options.scene)) return 1;
    app::HeadlessGame game(*engine, options.fps, files, options.width, options.height);
    const scripted::Host host{[&] { game.run_frame(); },
                               [&](const std::string& path, std::string& error) { return game.screenshot(path, error); },
                               {}};
    return play(*engine, host);
}

// The window and all that draws are the window module's.
int run_windowed(const app::Options& options, const app::GameFiles& files, const Player* play,
                 Clock::time_point started) {
    auto loaded = app::window_module();
    if (auto* why = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "choco-cake: %s\n", why->c_str());
        return 1;
    }
    return std::get<const app::WindowModule*>(loaded)->run_windowed(options, files, play, started);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    auto parsed = app::parse_options(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "choco-cake: %s\nTry 'choco-cake --help'.\n", error->c_str());
        return 2;
    }
    const app::Options& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::fputs(app::help_text(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(app::version_text(), stdout);
        return 0;
    }

    std::optional<Player> player;
    if (options.input) {
        // The script is checked before anything starts.
        auto script = app::read_script(*options.input, options.seed.value_or(engine::EngineConfig{}.seed));
        if (!script) return 2;
        player = [script = std::move(*script), fps = options.fps](engine::Engine& engine, const scripted::Host& host) {
            return app::play_script(engine, script, host, fps);
        };
    }

    auto located = app::locate_files(options);
    if (auto* error = std::get_if<std::string>(&located)) {
        std::fprintf(stderr, "choco-cake: %s\n", error->c_str());
        return 1;
    }
    const app::GameFiles& files = std::get<app::GameFiles>(located);

    if (!player && options.autoplay) player = autoplayer(options, files);
    if (options.headless) return run_headless(options, files, *player);
    return run_windowed(options, files, player ? &*player : nullptr, started);
}
