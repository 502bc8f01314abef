/*
 * Saves the engine's current picture to a file, through a saver that the window module makes once
 * and save_ then holds.
 */
#include "app/headless_game.hpp"

#include "app/window_loader.hpp"
#include "engine/media/draw_list.hpp"

namespace app {

bool HeadlessGame::screenshot(const std::string& path, std::string& error) {
    // A failed attempt leaves save_ empty, so the next call tries again; after a success the
    // fill_screen setting is not read again.
    if (!save_) {
        auto loaded = window_module();
        if (auto* why = std::get_if<std::string>(&loaded)) {
            error = *why;
            return false;
        }
        save_ = std::get<const WindowModule*>(loaded)->screenshots(files_, width_, height_,
                                                                    engine_.settings().flag("fill_screen", true), error);
        if (!save_) return false;
    }
    return save_(engine::build_draw_list(engine_), path, error);
}

}  // namespace app
