/*
 * Gives a finished temporary file its real name without replacing an existing one.
 * place_new_file() tries the plain name and then numbered ones, and try_name() says for each
 * whether it was placed, taken or failed.
 */
#include "engine/platform/sdl/new_file.hpp"

#include <system_error>

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

constexpr int most_names_tried = 1000;

// With the stem Cake, 1 gives "Cake.png" and 2 gives "Cake (2).png".
fs::path name_for(const fs::path& folder, const std::string& stem, const std::string& extension, int n) {
    return folder / (n == 1 ? stem + extension : stem + " (" + std::to_string(n) + ")" + extension);
}

// A hard link fails when the name is taken, so the check and the naming are
// one step. Where a folder takes no hard links the file is renamed instead,
// after a look that no file has the name.
enum class Outcome { placed, taken, failed };
Outcome try_name(const fs::path& temporary, const fs::path& target, std::error_code& error) {
    fs::create_hard_link(temporary, target, error);
    if (!error) {
        // Both names now lead to the same file, so a failed removal does not undo the placing and
        // its error is dropped.
        fs::remove(temporary, error);
        error.clear();
        return Outcome::placed;
    }
    if (error == std::errc::file_exists) return Outcome::taken;
    // Only errors that can mean hard links are not possible here go on to the rename.
    if (error != std::errc::operation_not_supported && error != std::errc::operation_not_permitted &&
        error != std::errc::function_not_supported && error != std::errc::too_many_links)
        return Outcome::failed;
    error.clear();
    // symlink_status does not follow links, so a link to nothing still counts as taken.
    if (fs::exists(fs::symlink_status(target, error))) return Outcome::taken;
    fs::rename(temporary, target, error);
    return error ? Outcome::failed : Outcome::placed;
}

}  // namespace

fs::path temporary_name(const fs::path& folder, const std::string& stem, const std::string& extension) {
    // In the target's own folder, because links and renames work only within one file system.
    return folder / ("." + stem + extension + ".part");
}

std::variant<fs::path, std::string> place_new_file(const fs::path& temporary, const fs::path& folder,
                                                   const std::string& stem, const std::string& extension) {
    std::error_code error;
    for (int n = 1; n <= most_names_tried; ++n) {
        const fs::path target = name_for(folder, stem, extension, n);
        switch (try_name(temporary, target, error)) {
            case Outcome::placed: return target;
            case Outcome::taken: continue;
            case Outcome::failed: {
                // Read before the removal, which overwrites the error.
                const std::string why = error.message();
                fs::remove(temporary, error);
                return "cannot name it " + target.string() + ": " + why;
            }
        }
    }
    fs::remove(temporary, error);
    return "every name from " + name_for(folder, stem, extension, 1).string() + " on is taken";
}

}  // namespace engine::sdl
