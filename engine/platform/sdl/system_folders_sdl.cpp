#include "engine/platform/sdl/system_folders.hpp"

#include <SDL2/SDL.h>

namespace engine::sdl {

namespace {

// A path SDL allocated, freed; none for null.
std::optional<std::filesystem::path> taken(char* sdl_path) {
    if (!sdl_path) return std::nullopt;
    std::filesystem::path path(sdl_path);
    SDL_free(sdl_path);
    return path;
}

}  // namespace

std::optional<std::filesystem::path> program_folder() { return taken(SDL_GetBasePath()); }

std::optional<std::filesystem::path> preference_folder(const char* app) { return taken(SDL_GetPrefPath("", app)); }

}  // namespace engine::sdl
