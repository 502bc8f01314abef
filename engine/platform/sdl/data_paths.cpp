/*
 * Paths for shipped files start from the program's folder, and paths for files kept between runs
 * from the environment or the preference folder. An empty optional means there is no place for
 * that kind of file. Only the searches for assets and the font look on the disk, so the other
 * paths may name folders that do not exist yet.
 */
#include "engine/platform/sdl/data_paths.hpp"

#include <cstdlib>

#include "engine/platform/sdl/system_folders.hpp"
#include "engine/platform/sdl/user_dirs.hpp"

namespace engine::sdl {

namespace {

// The game's folder in the platform's preference folder.
std::optional<std::filesystem::path> pref_path() { return preference_folder("choco-cake"); }

}  // namespace

std::optional<std::filesystem::path> find_assets() {
    const auto base = program_folder();
    // Returned without a check, since an app's asset store is not a directory that filesystem
    // calls can see.
    if (!base) return std::filesystem::path("assets");
    for (const auto& candidate : {*base / ".." / "share" / "choco-cake" / "assets", *base / "assets"}) {
        std::error_code error;
        // With an error code, an unreadable candidate counts as absent instead of throwing.
        // Normalising turns /opt/bin/../share into /opt/share.
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

std::filesystem::path find_font(const std::filesystem::path& assets) {
    // The folder must come without a trailing slash, as the parent of x/assets/ is x/assets, not
    // x.
    std::filesystem::path near = assets.parent_path() / "fonts" / font_file_name;
    std::error_code error;
    if (std::filesystem::exists(near, error)) return near;
    if (auto found = find_assets()) return found->parent_path() / "fonts" / font_file_name;
    return near;
}

std::optional<std::filesystem::path> raster_cache_folder() {
#if defined(__linux__) && !defined(__ANDROID__)
    // An unset, empty or relative value falls through to the next choice, so the cache never
    // depends on the working directory.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::filesystem::path(cache) / "choco-cake" / "rasters";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "choco-cake" / "rasters";
#endif
    if (auto pref = pref_path()) return *pref / "rasters";
    return std::nullopt;
}

std::optional<std::filesystem::path> user_settings_path() {
    if (auto pref = pref_path()) return *pref / "settings.json";
    return std::nullopt;
}

std::optional<std::filesystem::path> pictures_folder() {
    constexpr const char* game_folder = "Choco Cake";
#if defined(__linux__) && !defined(__ANDROID__)
    if (auto pictures = pictures_dir([](const char* name) { return std::getenv(name); })) return *pictures / game_folder;
#endif
    if (auto pref = pref_path()) return *pref / "pictures";
    return std::nullopt;
}

std::optional<std::filesystem::path> keepsake_folder() {
    if (auto pref = pref_path()) return *pref / "keepsake";
    return std::nullopt;
}

}  // namespace engine::sdl
