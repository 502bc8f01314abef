#include "app/headless_game.hpp"

#include "engine/media/draw_list.hpp"

namespace app {

bool HeadlessGame::screenshot(const std::string& path, std::string& error) {
    try {
        if (!canvas_) {
            canvas_ = std::make_unique<engine::sdl::OffscreenCanvas>(assets_, font_, width_, height_);
            canvas_->drawer().set_surround(engine_.settings().flag("fill_screen", true));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    canvas_->draw(engine::build_draw_list(engine_));
    return canvas_->save_png(path, error);
}

}  // namespace app
