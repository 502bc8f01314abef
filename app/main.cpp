// choco-cake: the game in a window, or replayed from an input script with
// or without one. See --help.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>

#include "app/autoplay/autoplay.hpp"
#include "app/game_setup.hpp"
#include "app/headless_game.hpp"
#include "app/options.hpp"
#include "app/scripted_run.hpp"
#include "app/windowed_game.hpp"
#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/raster_batch.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// What plays a run with no person at the controls: an input script, or
// autoplay. Given the engine with its first scene loaded and the host's way
// of running a frame; returns the exit status.
using Player = std::function<int(engine::Engine&, const scripted::Host&)>;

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
    if (!options.headless) plan.pause_before_touch = child_pause_seconds;
    return [plan](engine::Engine& engine, const scripted::Host& host) {
        return autoplay::run(engine, host, plan, std::cout, std::cerr);
    };
}

// SDL_Quit when leaving the windowed run, after everything made with SDL.
struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

// SDL falls back to drawing nowhere when it finds no display; that only
// counts as a display when asked for by name (the backend's own tests do).
bool has_display() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted && driver == wanted;
}

int run_headless(const app::Options& options, const app::GameFiles& files, const Player& play) {
    auto engine = app::make_engine(options, files, nullptr);  // no sound, no browser
    if (!app::load_first_scene(*engine, options.scene)) return 1;
    app::HeadlessGame game(*engine, options.fps, files.assets, files.font);
    const scripted::Host host{[&] { game.run_frame(); },
                               [&](const std::string& path, std::string& error) { return game.screenshot(path, error); },
                               {}};
    return play(*engine, host);
}

int run_windowed(const app::Options& options, const app::GameFiles& files, const Player* play,
                 Clock::time_point started) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const bool started_video = SDL_Init(SDL_INIT_VIDEO) == 0;
    SdlSession session;
    if (!started_video || !has_display()) {
        std::fprintf(stderr,
                     "choco-cake: there is no display to show the game on (%s).\n"
                     "Start it from a desktop session, or replay a script with --headless --input FILE.\n",
                     started_video ? "no desktop session found" : SDL_GetError());
        return 1;
    }
    engine::sdl::SdlPlatform platform(files.assets);
    auto engine = app::make_engine(options, files, &platform);
    // Sound before the scene, whose music starts as it loads.
    if (platform.mixer().open())
        platform.mixer().set_volumes(float(engine->settings().number("sound_volume", 1)),
                                     float(engine->settings().number("music_volume", 1)));
    if (!app::load_first_scene(*engine, options.scene)) return 1;

    // The first frame's art is rasterised while the window opens.
    engine::sdl::RasterBatch first_pictures(
        files.assets, engine::sdl::SceneDrawer::pictures_for(engine::build_draw_list(*engine), engine::sdl::letterbox(engine::sdl::logical_width, engine::sdl::logical_height)));
    auto opened = engine::sdl::Window::open("Choco Cake", options.software);
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "choco-cake: %s\n", error->c_str());
        return 1;
    }
    engine::sdl::Window& window = *std::get<std::unique_ptr<engine::sdl::Window>>(opened);
    app::WindowedGame game(*engine, window, platform, files.assets, files.font);
    game.adopt(first_pictures);

    if (play) {
        game.use_fixed_step(1.0 / options.fps);
        const scripted::Host host{[&] {
                                       // Closing the window ends the replay like the game.
                                       if (!game.run_frame() && game.closed()) std::exit(0);
                                   },
                                   [&](const std::string& path, std::string& error) { return game.screenshot(path, error); },
                               {}};
        return (*play)(*engine, host);
    }

    long frames = 0;
    while (game.run_frame()) {
        if (++frames == 1 && options.log) {
            const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            std::fprintf(stderr, "choco-cake: first frame on screen after %.1f ms\n", ms);
        }
        if (options.frames && frames >= *options.frames) break;
    }
    if (options.screenshot) {
        std::string error;
        if (!game.screenshot(*options.screenshot, error)) {
            std::fprintf(stderr, "choco-cake: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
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
