#pragma once
// Where the game's files are. Installed and in the build tree alike the
// binary sits in <root>/bin (or <root>/app) next to <root>/share/choco-cake,
// which holds assets/ and fonts/; a copy with assets/ beside the binary
// works too. Android has no base path: there the assets are read from the
// app's own asset store, relative paths.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdl {

constexpr const char* font_file_name = "DejaVuSans-Bold.ttf";

// The assets folder found from the binary's place; empty when none is there.
std::optional<std::filesystem::path> find_assets();
// The game's font for an assets folder: next to it, else next to the
// assets found from the binary.
std::filesystem::path find_font(const std::filesystem::path& assets);
// The user's own settings file in the platform's preference folder; none
// when the platform has no such folder.
std::optional<std::filesystem::path> user_settings_path();
// Where rasters of the art are kept between runs: the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache on Linux), else a folder in the preference
// folder; none when there is neither.
std::optional<std::filesystem::path> raster_cache_folder();
// The game's folder among the player's pictures: "Choco Cake" in the
// desktop's pictures folder (see user_dirs.hpp); none without one.
std::optional<std::filesystem::path> pictures_folder();
// The game's own copy of the last picture kept, in the preference folder.
std::optional<std::filesystem::path> keepsake_folder();

}  // namespace engine::sdl
