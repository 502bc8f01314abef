#pragma once
// The pictures a player keeps, drawn by the software renderer into memory at
// a fixed size whatever the window's: a PNG named by the date and time in
// the player's pictures folder (in a browser: offered as a download of the
// same name), and the game's own smaller copy of the last one in its
// preference folder (in a browser: also in the page's storage), for the
// game to show later. Files are written under a temporary name and then
// named, never over another file. Where the pictures go is said once; a
// folder that cannot be written is said once, and the game goes on.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "engine/platform/platform.hpp"

namespace engine::sdl {

struct PictureFolders {
    std::optional<std::filesystem::path> pictures;  // the game's folder among the player's pictures
    std::optional<std::filesystem::path> keepsake;  // the game's copy of the last picture
};

// The folders of this machine: see data_paths.hpp.
PictureFolders player_picture_folders();

class KeptPictures : public PictureKeeper {
public:
    using Tell = std::function<void(const std::string& message)>;
    static constexpr int copy_size = 512;  // pixels across the game's own copy

    KeptPictures(std::filesystem::path assets, std::filesystem::path font, PictureFolders folders, Tell tell = to_terminal);

    bool keep(const DrawList& list, int size) override;
    std::optional<std::string> last_kept() override;

    static void to_terminal(const std::string& message);

private:
    // The picture in the player's folder (or offered as a download); false
    // after telling why.
    bool save_for_player(SDL_Surface* picture, const std::string& stem);
    // The game's smaller copy, in place of the last one.
    void save_copy(SDL_Surface* picture, const std::string& stem);
    // Writes the surface as a PNG into the folder under the stem's first
    // free name; the path, or none after telling why (once per folder).
    std::optional<std::filesystem::path> write_new(SDL_Surface* picture, const std::filesystem::path& folder,
                                                   const std::string& stem, const std::string& what);
    void tell_once(const std::string& key, const std::string& message);

    std::filesystem::path assets_, font_;
    PictureFolders folders_;
    Tell tell_;
    std::set<std::string> told_;
};

}  // namespace engine::sdl
