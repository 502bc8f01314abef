#pragma once
// Reading a whole file from outside the game's control without ever
// blocking on it: only a regular file is read, opened so that a FIFO or a
// device at its name cannot hold the open (or the read) up, and never more
// than a size limit. Any error reading it is a problem told, not thrown.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    std::string bytes;
    std::string problem;  // empty when the file was read
    bool ok() const { return problem.empty(); }
};

// Problems read "not found", "is a folder, not a file", "is not a regular
// file", "cannot be opened for reading", "is larger than N bytes" or
// "cannot be read".
FileRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace engine
