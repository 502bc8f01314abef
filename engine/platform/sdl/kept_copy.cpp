/*
 * The newest picture is found from directory entries and file times alone. A folder that cannot be
 * opened gives none, like an empty one.
 */
#include "engine/platform/sdl/kept_copy.hpp"

namespace engine::sdl {

namespace fs = std::filesystem;

bool is_kept_picture(const fs::directory_entry& entry) {
    std::error_code error;
    // The extension is compared exactly, so a name ending in .PNG does not count.
    return entry.is_regular_file(error) && entry.path().extension() == ".png" && entry.path().filename().string()[0] != '.';
}

std::optional<fs::path> newest_kept_picture(const fs::path& folder) {
    std::optional<fs::path> newest;
    fs::file_time_type newest_time{};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!is_kept_picture(entry)) continue;
        const auto time = entry.last_write_time(error);
        if (error) continue;
        // Equal times go to the greater path, so the result does not depend on listing order.
        if (!newest || time > newest_time || (time == newest_time && entry.path() > *newest)) {
            newest = entry.path();
            newest_time = time;
        }
    }
    return newest;
}

}  // namespace engine::sdl
