#include "engine/platform/sdl/data_paths.hpp"

#include <SDL2/SDL.h>

namespace engine::sdl {

namespace {

std::optional<std::filesystem::path> base_path() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
}

}  // namespace

std::optional<std::filesystem::path> find_assets() {
    const auto base = base_path();
    if (!base) return std::filesystem::path("assets");
    for (const auto& candidate : {*base / ".." / "share" / "choco-cake" / "assets", *base / "assets"}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

std::filesystem::path find_font(const std::filesystem::path& assets) {
    std::filesystem::path near = assets.parent_path() / "fonts" / font_file_name;
    std::error_code error;
    if (std::filesystem::exists(near, error)) return near;
    if (auto found = find_assets()) return found->parent_path() / "fonts" / font_file_name;
    return near;
}

std::optional<std::filesystem::path> raster_cache_folder() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* cache = SDL_getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::filesystem::path(cache) / "choco-cake" / "rasters";
    if (const char* home = SDL_getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "choco-cake" / "rasters";
#endif
    char* pref = SDL_GetPrefPath("", "choco-cake");
    if (!pref) return std::nullopt;
    std::filesystem::path path = std::filesystem::path(pref) / "rasters";
    SDL_free(pref);
    return path;
}

std::optional<std::filesystem::path> user_settings_path() {
    char* pref = SDL_GetPrefPath("", "choco-cake");
    if (!pref) return std::nullopt;
    std::filesystem::path path = std::filesystem::path(pref) / "settings.json";
    SDL_free(pref);
    return path;
}

}  // namespace engine::sdl
