#include "app/windowed_run.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>

#include "app/windowed_game.hpp"
#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/data_paths.hpp"
#include "engine/platform/sdl/quiet_libraries.hpp"
#include "engine/platform/sdl/raster_batch.hpp"
#include "engine/platform/sdl/termination.hpp"

namespace app {

namespace {

constexpr std::uintmax_t kept_rasters_budget = 64u << 20;

// How the window draws: --software or --gpu, else the "renderer" setting.
engine::sdl::Drawing drawing_choice(const Options& options, const engine::Settings& settings) {
    if (options.software) return engine::sdl::Drawing::software;
    if (options.gpu) return engine::sdl::Drawing::gpu;
    const std::string chosen = settings.text("renderer", "auto");
    if (chosen == "software") return engine::sdl::Drawing::software;
    if (chosen == "gpu") return engine::sdl::Drawing::gpu;
    return engine::sdl::Drawing::automatic;
}

// SDL's video ends with the windowed run, after everything made with it
// (which also restores the display after full screen). SDL's audio is left
// to the process's exit: quitting it waits for the sound device for nothing.
struct SdlSession {
    ~SdlSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// However the windowed run ends, the sound stops at once and the device is
// not closed (see MixerAudio).
struct QuietExit {
    engine::sdl::MixerAudio& mixer;
    ~QuietExit() { mixer.leave_open_at_exit(); }
};

// SDL falls back to drawing nowhere when it finds no display; that only
// counts as a display when asked for by name (the backend's own tests do).
bool has_display() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted && driver == wanted;
}

// Starts making the first frame's pictures (or reading them back from the
// last run's rasters) on worker threads, so that they are made while SDL
// starts and the window opens.
std::unique_ptr<engine::sdl::RasterBatch> start_first_pictures(engine::Engine& engine, const GameFiles& files,
                                                               const engine::sdl::RasterDiskCache& kept_rasters) {
    return std::make_unique<engine::sdl::RasterBatch>(
        files.assets,
        engine::sdl::SceneDrawer::pictures_for(engine::build_draw_list(engine),
                                               engine::sdl::letterbox(engine::picture_width, engine::picture_height)),
        SDL_PIXELFORMAT_ARGB8888, kept_rasters);
}

// One line of the debug log: the time since the launch and the clock time,
// which lets a benchmark count from the launch, library loading included.
void log_moment(const char* what, std::chrono::steady_clock::time_point started) {
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const double clock = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "choco-cake: %s after %.1f ms, at clock %.6f s\n", what, ms, clock);
}

}  // namespace

int run_windowed(const Options& options, const GameFiles& files, const Player* play,
                 std::chrono::steady_clock::time_point started) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    engine::sdl::quiet_library_noise();
    engine::sdl::end_on_termination_signals();
    // The scene needs no display: it loads, and its pictures are started,
    // before SDL's video, which takes the longest.
    engine::sdl::SdlPlatform platform(files.assets, files.font);
    QuietExit quiet_exit{platform.mixer()};
    auto engine = make_engine(options, files, &platform, system_languages());
    if (!play) keep_switches_in_user_file(engine->settings());
    platform.mixer().set_volumes(float(engine->settings().number("sound_volume", 1)),
                                 float(engine->settings().number("music_volume", 1)));
    if (!load_first_scene(*engine, options.scene)) return 1;
    const auto kept_folder = engine::sdl::raster_cache_folder();
    const engine::sdl::RasterDiskCache kept_rasters = kept_folder ? engine::sdl::RasterDiskCache(*kept_folder) : engine::sdl::RasterDiskCache();
    kept_rasters.remove_stale_partials();
    auto first_pictures = start_first_pictures(*engine, files, kept_rasters);

    const bool started_video = SDL_Init(SDL_INIT_VIDEO) == 0;
    SdlSession session;
    if (!started_video || !has_display()) {
        std::fprintf(stderr,
                     "choco-cake: there is no display to show the game on (%s).\n"
                     "Start it from a desktop session, or replay a script with --headless --input FILE.\n",
                     started_video ? "no desktop session found" : SDL_GetError());
        return 1;
    }
    auto opened = engine::sdl::Window::open("Choco Cake", drawing_choice(options, engine->settings()), options.width,
                                            options.height);
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "choco-cake: %s\n", error->c_str());
        return 1;
    }
    engine::sdl::Window& window = *std::get<std::unique_ptr<engine::sdl::Window>>(opened);
    if (!window.software_because().empty())
        std::fprintf(stderr,
                     "choco-cake: %s, so the game draws with SDL's software renderer, which looks the same with far less "
                     "memory and processor time (--gpu draws with the graphics driver anyway)\n",
                     window.software_because().c_str());
    WindowedGame game(*engine, window, platform, files.assets, files.font, kept_rasters);
    game.adopt(std::move(first_pictures));

    if (play) {
        platform.mixer().open_in_background();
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
    bool told_whole = false;
    while (game.run_frame()) {
        if (++frames == 1) {
            if (options.log) log_moment("first frame on screen", started);
            // Once the first frame is up: the sound device opens (the music
            // the scene started plays once it is open), and rasters of other
            // window sizes and older art make way.
            platform.mixer().open_in_background();
            kept_rasters.trim(kept_rasters_budget);
        }
        if (!told_whole && game.first_screen_whole()) {
            told_whole = true;
            if (options.log) log_moment("every picture of the first screen in place", started);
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

}  // namespace app
