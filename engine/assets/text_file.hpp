#pragma once
// Reading a text file the game did not write (a scene file, a settings file,
// an input script) with a size limit, so that a folder, a huge file or a
// binary one is told apart from a merely malformed one.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TextRead {
    std::string text;
    std::string problem;  // empty when the text was read
    bool ok() const { return problem.empty(); }
};

// Problems are those of read_regular_file (a FIFO is never waited for) or
// what binary_problem says.
TextRead read_text_file(const std::filesystem::path& path, std::size_t max_bytes);

// Why text is not UTF-8 text ("holds a NUL byte at byte 12", "is not UTF-8
// text (bad byte at byte 3)"), or nothing when it is. Byte numbers count
// from 1.
std::optional<std::string> binary_problem(std::string_view text);

// A piece of outside text fit to show in a message: at most max_chars bytes
// (cut at a character boundary, with "..." added) and control characters
// and bad bytes shown as \xNN, so a stray NUL or a megabyte of junk never
// cuts or floods the message.
std::string excerpt_for_message(std::string_view text, std::size_t max_chars = 40);
// The same in double quotes.
std::string quote_for_message(std::string_view text, std::size_t max_chars = 40);

}  // namespace engine
