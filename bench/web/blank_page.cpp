// The yardstick for the web page's start: a blank SDL page, the least an
// SDL program in a page does before its first frame (open the video
// subsystem and a 1280x720 canvas with SDL's usual renderer, clear it,
// present it), then one cleared frame per animation frame of the browser.
// It is built with the game's toolchain, flags and SDL library, so that
// the two differ only in what the game does itself.
#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

SDL_Renderer* renderer = nullptr;

void draw_frame() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    SDL_SetRenderDrawColor(renderer, 232, 246, 248, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "blank_page: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "blank_page: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(draw_frame, 0, false);
    return 0;
}
