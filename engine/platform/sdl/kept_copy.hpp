#pragma once
// The game's copy of the last picture the player kept is the newest PNG in
// its keepsake folder. Finding it reads no picture, so that a run that draws
// nothing looks for it without the image libraries.
#include <filesystem>
#include <optional>

namespace engine::sdl {

// A PNG file of the folder, not a hidden one (a picture being written).
bool is_kept_picture(const std::filesystem::directory_entry& entry);
// The newest kept picture in the folder, by time and then by name; none when
// there is none.
std::optional<std::filesystem::path> newest_kept_picture(const std::filesystem::path& folder);

}  // namespace engine::sdl
