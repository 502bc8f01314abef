#pragma once
// The two folders the platform gives a program: where its binary is, and
// its own preference folder (made when missing). On a Linux desktop they
// are asked of the system directly, the way SDL does it there, so that a
// run without a window need not load SDL; elsewhere SDL knows the
// platform's folders.
#include <filesystem>
#include <optional>

namespace engine::sdl {

// The folder of the running binary; none where the platform has no such
// thing (then files are read relative to the working folder).
std::optional<std::filesystem::path> program_folder();
// The program's preference folder for the app name, made when missing; none
// when there is no such folder or it cannot be made.
std::optional<std::filesystem::path> preference_folder(const char* app);

}  // namespace engine::sdl
