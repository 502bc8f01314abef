#pragma once
// The game's window: 1280x720 at first (or the size asked for), resizable, sharp on high-DPI screens
// (drawn in output pixels, not scaled up), full screen on F11 and back. The
// renderer waits for the display's refresh when it can; a software renderer
// is used when no accelerated one is there, and by default also when the
// accelerated one would be GL drawn in software (see software_gl.hpp).
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/input_feeder.hpp"

namespace engine::sdl {

enum class Drawing {
    automatic,  // the graphics card with vsync, unless GL would draw in software
    gpu,        // the graphics driver whenever there is one, even a software one
    software,   // SDL's software renderer: no graphics driver, the least memory
};

class Window {
public:
    // Needs SDL's video subsystem; the error text when no window can be made.
    // An accelerated renderer falls back to software drawing when there is none.
    static std::variant<std::unique_ptr<Window>, std::string> open(const char* title, Drawing drawing = Drawing::automatic,
                                                                   int width = picture_width, int height = picture_height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    // The output keeps its pixels from one frame to the next: SDL's
    // software renderer's does, and so does a page's canvas whose WebGL
    // context was made to preserve its drawing buffer (web_main.cpp asks).
    bool keeps_pixels() const;
    // Why the automatic choice draws in software; empty when it did not.
    const std::string& software_because() const { return software_because_; }
    // Presenting waits for a display of about 60 Hz, or the browser calls
    // each frame: no other pacing needed.
    bool paced_at_60() const;
    // Shows what was drawn: only the parts given when SDL's software
    // renderer draws the window; else the whole output.
    void present(const std::vector<SDL_Rect>* parts = nullptr);
    // The frame's place in the window now.
    ScreenMap screen_map() const;
    // F11 and size changes; true when the event was one of them.
    bool handle(const SDL_Event& event);
    // True once after the output size changed (pictures must be rasterised again).
    bool take_resized();

private:
    Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync, bool software)
        : window_(window), renderer_(renderer), vsync_(vsync), software_(software) {}
    void toggle_fullscreen();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    bool software_;  // SDL's software renderer draws
    std::string software_because_;
    bool resized_ = false;
};

// Whether the renderer is SDL's own software renderer.
bool is_software_renderer(SDL_Renderer* renderer);

// Saves what the renderer has drawn so far (its whole output) as a PNG.
bool save_renderer_png(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine::sdl
