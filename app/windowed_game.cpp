#include "app/windowed_game.hpp"

#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/termination.hpp"

namespace app {

WindowedGame::WindowedGame(engine::Engine& engine, engine::sdl::Window& window, engine::sdl::SdlPlatform& platform,
                           const std::filesystem::path& assets, const std::filesystem::path& font,
                           engine::sdl::RasterDiskCache kept)
    : engine_(engine),
      window_(window),
      platform_(platform),
      drawer_(window.renderer(), assets, font, engine::sdl::TextureCache::Mode::streaming, std::move(kept)),
      input_(engine.input()) {
    drawer_.set_surround(engine.settings().flag("fill_screen", true));
    clock_.set_paced_by_display(window.paced_at_60());
    engine_.set_real_clock([this] { return clock_.now(); });
    if (SDL_GetNumTouchDevices() > 0) engine_.input().set_multi_touch(true);
}

void WindowedGame::handle_events() {
    const engine::sdl::ScreenMap map = window_.screen_map();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed_ = true;
        else if (window_.handle(event)) continue;
        else if (!fixed_step_) input_.handle(event, map);
    }
    if (window_.take_resized()) {
        drawer_.drop_rasters();
        clock_.set_paced_by_display(window_.paced_at_60());  // it may have moved to another display
    }
}

void WindowedGame::draw() { drawer_.draw(engine::build_draw_list(engine_), window_.screen_map().viewport); }

bool WindowedGame::run_frame() {
    handle_events();
    if (engine::sdl::termination_requested()) closed_ = true;
    if (closed_) return false;
    platform_.mixer().update();
    engine_.step(fixed_step_.value_or(frame_time_));
    if (engine_.quit_requested() || platform_.quit_requested()) return false;
    draw();
    SDL_RenderPresent(window_.renderer());
    frame_time_ = clock_.end_frame();
    return true;
}

bool WindowedGame::screenshot(const std::string& path, std::string& error) {
    draw();
    return engine::sdl::save_renderer_png(window_.renderer(), path, error);
}

}  // namespace app
