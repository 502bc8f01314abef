#include "engine/assets/regular_file.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Closes the file however reading it ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

FileRead failed(std::string problem) { return {{}, std::move(problem)}; }

}  // namespace

FileRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of
    // waiting for one; it is then turned down as not a regular file.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return failed(errno == ENOENT || errno == ENOTDIR ? "not found" : "cannot be opened for reading");
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) return failed("cannot be read");
    if (S_ISDIR(status.st_mode)) return failed("is a folder, not a file");
    if (!S_ISREG(status.st_mode)) return failed("is not a regular file");
    const std::string too_large = "is larger than " + std::to_string(max_bytes) + " bytes";
    if (std::uintmax_t(status.st_size) > max_bytes) return failed(too_large);

    FileRead read;
    read.bytes.resize(std::size_t(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        // Room past the size it had, to see a file that grew meanwhile.
        if (filled == read.bytes.size()) read.bytes.resize(filled + 4096);
        const ssize_t got = ::read(file.fd, read.bytes.data() + filled, read.bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed("cannot be read");
        if (got == 0) break;
        filled += std::size_t(got);
        if (filled > max_bytes) return failed(too_large);
    }
    read.bytes.resize(filled);
    return read;
}

}  // namespace engine
