// The window module's table (window_module.hpp).
#include "app/window_module.hpp"

#include <memory>

#include "app/windowed_run.hpp"
#include "engine/platform/sdl/kept_pictures.hpp"
#include "engine/platform/sdl/offscreen_canvas.hpp"

namespace app {

namespace {

SavePicture screenshots(const GameFiles& files, int width, int height, bool fill_screen, std::string& error) {
    // Shared because std::function needs a copyable callable, which a captured unique_ptr would
    // prevent; the canvas lives until the last copy of the returned function goes.
    std::shared_ptr<engine::sdl::OffscreenCanvas> canvas;
    try {
        canvas = std::make_shared<engine::sdl::OffscreenCanvas>(files.assets, files.font, width, height);
    } catch (const std::exception& e) {
        error = e.what();
        // An empty function marks the failure, so the caller must test it before calling.
        return {};
    }
    canvas->drawer().set_surround(fill_screen);
    return [canvas](const engine::DrawList& list, const std::string& path, std::string& why) {
        canvas->draw(list);
        return canvas->save_png(path, why);
    };
}

std::unique_ptr<engine::PictureKeeper> picture_keeper(const GameFiles& files) {
    return std::make_unique<engine::sdl::KeptPictures>(files.assets, files.font, engine::sdl::player_picture_folders());
}

// Filled by position, so the order must follow WindowModule's fields.
constexpr WindowModule module{CHOCO_VERSION, run_windowed, screenshots, picture_keeper};

}  // namespace

}  // namespace app

// C linkage keeps the name unmangled for the loader's dlsym lookup; renaming it here alone breaks
// loading.
extern "C" const app::WindowModule* choco_window_module() { return &app::module; }
