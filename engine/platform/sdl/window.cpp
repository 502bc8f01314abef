/*
 * Opens the window with a fitting renderer, presents frames and keeps track of size changes.
 * Opening settles on accelerated or software drawing, and what the renderer then reports about
 * itself decides how frames are paced and presented. Events passed to handle() set a flag that
 * take_resized() reads and clears. The free functions at the end work on a bare renderer, without
 * a Window.
 */
#include "engine/platform/sdl/window.hpp"

#include <algorithm>

#include <SDL2/SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/platform/sdl/software_gl.hpp"

namespace engine::sdl {

namespace {

// Without this SDL shows a software-drawn window through OpenGL, which loads
// a whole graphics driver just to copy one picture a frame.
SDL_Renderer* software_renderer(SDL_Window* window) {
    // The hint has to be set before the renderer is created, as that is when SDL sets up the
    // window's surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// An accelerated renderer, or none when the automatic choice finds that it
// would be GL drawn in software (then `because` says why).
SDL_Renderer* accelerated_renderer(SDL_Window* window, Drawing drawing, std::string& because) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer || drawing != Drawing::automatic) return renderer;
    // The GL driver can be asked its name only once a context exists, so the renderer is created
    // first and judged afterwards.
    if (auto gl = current_gl_renderer(); gl && is_software_gl_renderer(*gl)) {
        because = "the graphics driver draws in software (" + *gl + ")";
        // A window holds one renderer at a time, so this one must go before the software one can
        // be created.
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

}  // namespace

std::variant<std::unique_ptr<Window>, std::string> Window::open(const char* title, Drawing drawing, int width, int height) {
    std::string because;
    // A first guess from the environment alone: when it already expects software GL, no
    // accelerated renderer is tried and no driver is loaded for it.
    if (drawing == Drawing::automatic)
        if (auto expected = software_gl_expected([](const char* name) { return SDL_getenv(name); })) because = *expected;
    const bool software = drawing == Drawing::software || !because.empty();
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return std::string("cannot open a window: ") + SDL_GetError();
    SDL_SetWindowMinimumSize(window, 320, 180);
    SDL_Renderer* renderer = !software ? accelerated_renderer(window, drawing, because) : nullptr;
    // Reached in three cases: software was chosen, no accelerated renderer could be made, or the
    // one made was turned down.
    if (!renderer) renderer = software_renderer(window);
    if (!renderer) {
        // The message is copied before the window is destroyed, since later SDL calls may
        // overwrite it.
        std::string error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return error;
    }
    SDL_RendererInfo info{};
    // Asks the renderer what it really is: vsync may have been requested but not granted, and the
    // fallback may have been taken.
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    auto opened = std::unique_ptr<Window>(new Window(window, renderer, vsync, (info.flags & SDL_RENDERER_SOFTWARE) != 0));
    opened->software_because_ = std::move(because);
    return opened;
}

// The renderer draws into the window, so it is destroyed first.
Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool Window::paced_at_60() const {
#ifdef __EMSCRIPTEN__
    return true;  // every frame is the browser's animation-frame callback
#endif
    SDL_DisplayMode mode{};
    if (!vsync_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return false;
    // Rates are whole numbers, so a 59.94 Hz display may report 59 or 60. An unknown rate is
    // reported as 0 and falls outside the range.
    return mode.refresh_rate >= 55 && mode.refresh_rate <= 61;
}

void Window::present(const std::vector<SDL_Rect>* parts) {
    // SDL's software renderer draws straight into the window's pixels; the
    // rest of them are the last frame's, already on the screen, so the
    // display server copies only what changed. Other renderers show the
    // whole output.
    if (parts && software_) {
        // SDL queues drawing commands; without the flush the copied pixels could miss the latest
        // ones.
        SDL_RenderFlush(renderer_);
        // When the partial copy fails, the whole output is presented below instead.
        if (SDL_UpdateWindowSurfaceRects(window_, parts->data(), int(parts->size())) == 0) return;
    }
    SDL_RenderPresent(renderer_);
}

// Output and window sizes are measured separately because they differ on high-DPI screens: a
// 1280x720 window at double density has a 2560x1440 output. The lower bound of 1 keeps the sizes
// safe to divide by when one is reported as 0.
ScreenMap Window::screen_map() const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    ScreenMap map;
    map.viewport = letterbox(ow, oh);
    map.output_width = float(std::max(ow, 1));
    map.output_height = float(std::max(oh, 1));
    map.window_width = float(std::max(ww, 1));
    map.window_height = float(std::max(wh, 1));
    return map;
}

bool Window::handle(const SDL_Event& event) {
    // Key repeats are ignored, so holding F11 down switches once rather than flickering back and
    // forth.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
        toggle_fullscreen();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        resized_ = true;
        return true;
    }
    return false;
}

// Reading clears the flag, so several size changes between two calls are reported as one.
bool Window::take_resized() {
    const bool was = resized_;
    resized_ = false;
    return was;
}

void Window::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    resized_ = true;
}

// Reads back the current render target, so call it before presenting: afterwards the contents of
// the back buffer are not guaranteed. On failure the reason is left in error.
bool save_renderer_png(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The surface and the read use the same pixel format, so the rows are copied without
    // conversion; a failed allocation skips the read.
    bool ok = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        ok = false;
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
    } else if (!ok) {
        error = SDL_GetError();
    }
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

bool Window::keeps_pixels() const {
#ifdef __EMSCRIPTEN__
    // The context the renderer draws with, as the browser made it.
    return EM_ASM_INT({
        const context = Module.ctx;
        return context && context.getContextAttributes && context.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
    }) != 0;
#else
    return software_;
#endif
}

// A renderer that cannot be queried counts as not software.
bool is_software_renderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace engine::sdl
