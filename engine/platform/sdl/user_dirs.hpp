#pragma once
// The user's pictures folder on a Linux desktop, as the desktop names it:
// $XDG_PICTURES_DIR when the environment sets it, else the line
// XDG_PICTURES_DIR="$HOME/..." (or an absolute path) of the user's
// user-dirs.dirs ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures. A line
// naming $HOME itself means the desktop has no such folder, and
// ~/Pictures is used.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::sdl {

// The folder a user-dirs.dirs text names for pictures; none when it names
// none (or only $HOME, or something that is not a path).
std::optional<std::filesystem::path> pictures_dir_in(const std::string& user_dirs, const std::filesystem::path& home);

// The environment variable of that name, or null.
using Environment = std::function<const char*(const char* name)>;
// None only without a home folder (and no folder named by the environment).
std::optional<std::filesystem::path> pictures_dir(const Environment& environment);

}  // namespace engine::sdl
