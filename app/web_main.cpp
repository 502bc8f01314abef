// choco-cake in a web page: the game of the desktop window, its frames run
// from the browser's animation-frame callback. main() sets everything up and
// returns at once; the runtime stays alive and the browser calls one frame
// at a time, so nothing ever blocks the page.
//
// The page (web/index.html) passes "--scene N" and "--log" from its address.
// Scene loads, faults, addresses opened, ad calls and the quit are written
// on the browser's console as JSON lines, like the events of scripted play.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/scripted/output_lines.hpp"
#include "app/windowed_game.hpp"
#include "engine/assets/settings_file.hpp"
#include "engine/assets/settings_store.hpp"
#include "game/flow/sound_switch.hpp"

namespace {

bool reported_on_console(engine::EventKind kind) {
    using engine::EventKind;
    return kind == EventKind::Scene || kind == EventKind::Fault || kind == EventKind::Url || kind == EventKind::Ad ||
           kind == EventKind::Quit;
}

// Each copies a text of the page into out (at most room bytes, ended by a
// NUL) and returns its whole length in bytes.
EM_JS(int, browser_languages_into, (char* out, int room), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    const text = list.join(" ");
    stringToUTF8(text, out, room);
    return lengthBytesUTF8(text);
});
// Storage may be refused (a private window, say): then it holds nothing.
EM_JS(int, stored_text_into, (const char* key, char* out, int room), {
    let text = "";
    try { text = localStorage.getItem(UTF8ToString(key)) || ""; } catch (e) {}
    stringToUTF8(text, out, room);
    return lengthBytesUTF8(text);
});
EM_JS(void, store_text, (const char* key, const char* text), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); } catch (e) {}
});

// A text of the page, through one of the functions above, cut one byte
// past the longest settings text, so that a longer one is told as such.
template <class Copy>
std::string page_text(Copy copy) {
    std::string text(engine::max_settings_bytes + 2, '\0');
    const int length = copy(text.data(), int(text.size()));
    text.resize(std::min(text.size() - 1, std::size_t(std::max(length, 0))));
    return text;
}

std::vector<std::string> browser_languages() {
    std::istringstream words(page_text(browser_languages_into));
    std::vector<std::string> languages;
    for (std::string word; words >> word;) languages.push_back(word);
    return languages;
}

// The switches the player sets are kept in the page's local storage, as
// settings text of their own (read like a settings file, so that whatever
// is found there is checked the same way). Where storage is refused the
// switches last as long as the page.
constexpr const char* kept_key = "choco-cake settings";

std::string kept_settings_text() {
    return page_text([](char* out, int room) { return stored_text_into(kept_key, out, room); });
}

void keep_in_browser(const std::string& key, const engine::Settings::Value& value) {
    const engine::SettingsText merged = engine::with_setting(kept_settings_text(), key, value);
    if (merged.ok()) store_text(kept_key, merged.text.c_str());
}

void use_kept_switches(engine::Engine& engine) {
    const std::string kept = kept_settings_text();
    if (!kept.empty())
        if (auto problem = engine::read_settings_text(engine.settings(), kept, "kept in the browser"))
            std::fprintf(stderr, "choco-cake: %s\n", problem->c_str());
    engine.settings().set_keeper(keep_in_browser);
    game::apply_sound_switches(engine);
}

// Rasters are kept between visits in the browser's IndexedDB, through a
// folder of the page's file system that is read back from it before the
// game starts and written to it now and then while the game runs. Where
// IndexedDB is refused (a private window, say) the folder lasts as long as
// the page, like every other: the pictures are simply made again next time.
constexpr const char* kept_folder = "/kept";
constexpr const char* kept_rasters_folder = "/kept/rasters";
constexpr std::uintmax_t kept_rasters_budget = 32u << 20;
// By the clock, not by frames: a slow phone draws far fewer than 60 a
// second, and a visit may be short.
constexpr double milliseconds_between_saves = 1000;

using Continuation = void (*)();
EM_JS(void, read_kept_files_then, (const char* folder, Continuation then), {
    const path = UTF8ToString(folder);
    const go_on = () => dynCall("v", then, []);
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, (error) => {
            if (error) console.error("choco-cake: the kept pictures could not be read: " + error);
            go_on();
        });
    } catch (error) {
        console.error("choco-cake: the kept pictures could not be read: " + error);
        go_on();
    }
});
// Only one saving at a time; a call while one is under way is skipped (the
// next one writes its files too).
EM_JS(void, save_kept_files, (), {
    if (Module.savingKept) return;
    Module.savingKept = true;
    try {
        FS.syncfs(false, () => { Module.savingKept = false; });
    } catch (error) {
        Module.savingKept = false;
    }
});

// The canvas's WebGL context is made to keep its pixels from frame to
// frame, as a window drawn in software does, so that each frame draws
// again only the part of the picture that changed (the setting
// redraw_changes_only): on a phone's slow graphics the whole picture, layer
// over layer, takes longer than a frame. SDL makes the context; the canvas
// is asked for it with this wish added.
EM_JS(void, keep_canvas_pixels, (), {
    const canvas = Module.canvas;
    const make = canvas.getContext.bind(canvas);
    canvas.getContext = (kind, attributes) => make(kind, Object.assign({}, attributes, { preserveDrawingBuffer: true }));
});

// Everything the running game needs, alive for as long as the page is.
struct WebGame {
    std::unique_ptr<engine::sdl::SdlPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<app::WindowedGame> game;
    engine::sdl::RasterDiskCache kept_rasters;
};

std::unique_ptr<WebGame> running;

// The browser keeps the sound suspended until the first touch, click or
// key press (SDL resumes it then), so nothing is lost by opening it only
// once the first frame is on screen, in a task of its own, while making its
// audio context is a good part of a slow phone's start; what the scene
// asked to play starts once it is open.
void open_sound(void*) { running->platform->mixer().open(); }

// Once the first frame is up: the page takes its loading screen away, and
// rasters of other canvas sizes and older art make way.
void after_first_frame() {
    EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
    running->kept_rasters.trim(kept_rasters_budget);
    emscripten_async_call(open_sound, nullptr, 0);
}

// What the frames made is saved now and then, and only when a raster was
// kept or taken away since the last save: a save looks at every kept file,
// which on a slow phone costs a frame.
void save_kept_files_now_and_then() {
    static double last_save = emscripten_get_now();
    static std::uint64_t changes_saved = 0;
    const std::uint64_t changes = running->kept_rasters.changes();
    if (changes == changes_saved) return;
    if (const double now = emscripten_get_now(); now - last_save >= milliseconds_between_saves) {
        save_kept_files();
        last_save = now;
        changes_saved = changes;
    }
}

void run_frame() {
    static bool first = true;
    if (running->game->run_frame()) {
        if (std::exchange(first, false)) after_first_frame();
        save_kept_files_now_and_then();
        return;
    }
    // The player quit (or the game did): the last picture, the exit panel,
    // is cleared away and the page says goodbye on its own background.
    emscripten_cancel_main_loop();
    SDL_Renderer* renderer = running->window->renderer();
    SDL_SetRenderDrawColor(renderer, 0xd3, 0xed, 0xff, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

int start(const app::Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "choco-cake: the page cannot draw: %s\n", SDL_GetError());
        return 1;
    }
    auto located = app::locate_files(options);
    if (auto* error = std::get_if<std::string>(&located)) {
        std::fprintf(stderr, "choco-cake: %s\n", error->c_str());
        return 1;
    }
    const app::GameFiles& files = std::get<app::GameFiles>(located);

    auto web = std::make_unique<WebGame>();
    web->platform = std::make_unique<engine::sdl::SdlPlatform>(files.assets, files.font);
    web->engine = app::make_engine(options, files, web->platform.get(), browser_languages());
    use_kept_switches(*web->engine);
    web->engine->events().add_listener([lines = std::make_shared<scripted::OutputLines>(std::cout)](const engine::Event& e) {
        if (reported_on_console(e.kind)) lines->event(e);
    });
    web->platform->mixer().set_volumes(float(web->engine->settings().number("sound_volume", 1)),
                                       float(web->engine->settings().number("music_volume", 1)));
    if (!app::load_first_scene(*web->engine, options.scene)) return 1;

    keep_canvas_pixels();
    auto opened = engine::sdl::Window::open("Choco Cake");
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "choco-cake: %s\n", error->c_str());
        return 1;
    }
    web->window = std::move(std::get<std::unique_ptr<engine::sdl::Window>>(opened));
    web->kept_rasters = engine::sdl::RasterDiskCache(kept_rasters_folder);
    web->kept_rasters.remove_stale_partials();
    web->game = std::make_unique<app::WindowedGame>(*web->engine, *web->window, *web->platform, files.assets, files.font,
                                                    web->kept_rasters);
    running = std::move(web);
    // 0: at the browser's own pace (requestAnimationFrame); false: return
    // from main instead of pretending to loop forever.
    emscripten_set_main_loop(run_frame, 0, false);
    return 0;
}

// The options, kept until the kept pictures are read and the game starts.
app::Options options_given;

void start_with_kept_files() {
    if (start(options_given) != 0) EM_ASM({
        if (Module.onAbort) Module.onAbort();
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::parse_options(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "choco-cake: %s\n", error->c_str());
        return 2;
    }
    options_given = std::get<app::Options>(parsed);
    read_kept_files_then(kept_folder, start_with_kept_files);
    return 0;
}
