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
      input_(engine.input()),
      showing_what_is_ready_(engine.settings().flag("first_frame_at_once", true)),
      turn_to_landscape_(engine.settings().flag("turn_to_landscape", true)) {
    drawer_.show_what_is_ready(showing_what_is_ready_);
    drawer_.set_surround(engine.settings().flag("fill_screen", true));
    drawer_.set_redraw_changes_only(window.keeps_pixels() && engine.settings().flag("redraw_changes_only", true));
    clock_.set_paced_by_display(window.paced_at_60());
    engine_.set_real_clock([this] { return clock_.now(); });
    if (SDL_GetNumTouchDevices() > 0) engine_.input().set_multi_touch(true);
}

void WindowedGame::handle_events() {
    const engine::sdl::ScreenMap map = window_.screen_map();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed_ = true;
        // Shown again, resized or moved: the output may have lost its pixels.
        if (event.type == SDL_WINDOWEVENT) drawer_.redraw_all();
        else if (window_.handle(event)) continue;
        // Held upright the game listens to nothing: the picture of the
        // turning phone is no button, and a tap on it must not reach the
        // game when it goes on.
        else if (!fixed_step_ && !upright_) input_.handle(event, map);
    }
    if (window_.take_resized()) {
        drawer_.drop_rasters();
        clock_.set_paced_by_display(window_.paced_at_60());  // it may have moved to another display
    }
}

void WindowedGame::draw() {
    drawer_.draw(engine::build_draw_list(engine_), window_.screen_map().viewport);
    // Only the first screen fills in: once whole, every frame waits for its
    // pictures again, as scene changes always have.
    if (showing_what_is_ready_ && drawer_.last_frame_whole()) stop_showing_what_is_ready();
    if (!showing_what_is_ready_) first_screen_whole_ = true;
}

void WindowedGame::stop_showing_what_is_ready() {
    showing_what_is_ready_ = false;
    drawer_.show_what_is_ready(false);
}

void WindowedGame::use_fixed_step(double seconds) {
    fixed_step_ = seconds;
    stop_showing_what_is_ready();
}

namespace {

// The title's sky behind a picture of a device turning on its side.
constexpr const char* turn_picture = "art/common/turn_device.svg";
constexpr engine::Color turn_background{0.827f, 0.929f, 1, 1};

}  // namespace

bool WindowedGame::held_upright() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(window_.renderer(), &width, &height);
    // Scripted play goes on by its own clock, whatever the window's shape.
    const bool upright = turn_to_landscape_ && !fixed_step_ && height > width;
    if (upright != upright_) platform_.mixer().pause(upright);
    if (upright && !upright_) input_.let_go();
    upright_ = upright;
    return upright;
}

bool WindowedGame::run_frame() {
    handle_events();
    if (engine::sdl::termination_requested()) closed_ = true;
    if (closed_) return false;
    platform_.mixer().update();
    // Held upright no game time passes: every tween, delayed call and sound
    // goes on where it was once the device is turned back.
    if (held_upright()) {
        drawer_.draw_card(turn_picture, turn_background);
        SDL_RenderPresent(window_.renderer());
        frame_time_ = clock_.end_frame();
        return true;
    }
    engine_.step(fixed_step_.value_or(frame_time_));
    if (engine_.quit_requested() || platform_.quit_requested()) return false;
    draw();
    // A frame that changed no pixel of the output is not shown again.
    if (drawer_.pixels_drawn() > 0) window_.present(drawer_.parts_drawn());
    frame_time_ = clock_.end_frame();
    return true;
}

bool WindowedGame::screenshot(const std::string& path, std::string& error) {
    stop_showing_what_is_ready();
    drawer_.redraw_all();
    draw();
    return engine::sdl::save_renderer_png(window_.renderer(), path, error);
}

}  // namespace app
