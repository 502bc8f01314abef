/*
 * Finds both folders with plain system calls: program_folder follows a link in /proc,
 * preference_folder builds a path from the environment and creates it.
 */
#include "engine/platform/sdl/system_folders.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace engine::sdl {

std::optional<std::filesystem::path> program_folder() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // The empty part adds a closing slash: /opt/game/run gives /opt/game/.
    return binary.parent_path() / "";
}

// $XDG_DATA_HOME/<app>/, else ~/.local/share/<app>/, each folder on the way
// made for the user alone (as SDL_GetPrefPath makes it).
std::optional<std::filesystem::path> preference_folder(const char* app) {
    std::string path;
    if (const char* data = std::getenv("XDG_DATA_HOME")) path = data;
    else if (const char* home = std::getenv("HOME")) path = std::string(home) + "/.local/share";
    else return std::nullopt;
    if (path.empty() || path.back() != '/') path += '/';
    path += app;
    path += '/';
    // Starts at 1 to skip the root slash; the closing slash added above makes the app's own folder
    // the last one made.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    return std::filesystem::path(path);
}

}  // namespace engine::sdl
