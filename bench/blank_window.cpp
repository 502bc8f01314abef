// The yardstick for the game's start: a blank SDL window, the least a
// windowed SDL program does before its first frame (open the video
// subsystem and a 1280x720 window, clear it, present it). Drawn with SDL's
// usual choice of renderer, an accelerated one waiting for vsync, or with
// --software in software; runs --frames N frames (default 300) at about 60
// a second, then quits. After the first frame it prints the wall-clock time
// on standard error, as choco-cake --log does, so that a script can take
// the time from launch to the first frame of both.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

int main(int argc, char** argv) {
    bool software = false;
    long frames = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) software = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "blank_window: %s\n", SDL_GetError());
        return 1;
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("Blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!window || !renderer) {
        std::fprintf(stderr, "blank_window: %s\n", SDL_GetError());
        return 1;
    }
    bool quit = false;
    for (long frame = 1; frame <= frames && !quit; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        for (SDL_Event event; SDL_PollEvent(&event);) quit = quit || event.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 232, 246, 248, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (frame == 1) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(stderr, "blank_window: first frame on screen at clock %.6f s\n",
                         std::chrono::duration<double>(now).count());
        }
        // Without vsync, wait out the rest of the 1/60 s.
        const double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
