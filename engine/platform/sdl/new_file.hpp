#pragma once
// Files put in place whole and never over another: a file is written under
// a temporary name in its folder and then given its name, or the next free
// one ("name (2).png", "name (3).png", ...), so that a reader never sees half
// a file and a file already there is never replaced.
#include <filesystem>
#include <string>
#include <variant>

namespace engine::sdl {

// A name for the file being written in the folder, hidden, unlike any
// name place_new_file gives.
std::filesystem::path temporary_name(const std::filesystem::path& folder, const std::string& stem,
                                     const std::string& extension);

// Gives the written file `temporary` (in `folder`) the first free name;
// the path it has now, or why it could not (the temporary file is removed).
std::variant<std::filesystem::path, std::string> place_new_file(const std::filesystem::path& temporary,
                                                                const std::filesystem::path& folder,
                                                                const std::string& stem, const std::string& extension);

}  // namespace engine::sdl
