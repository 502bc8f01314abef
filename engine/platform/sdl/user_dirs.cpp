/*
 * Finds the pictures folder by trying sources in order of precedence: the environment variable,
 * then the user-dirs.dirs text, then a folder under home. The text is read whole, cut into lines
 * and unquoted, and each usable line for the key overrides the one before. A source that gives
 * nothing usable falls through to the next, so a missing or malformed file is not an error.
 */
#include "engine/platform/sdl/user_dirs.hpp"

#include <fstream>
#include <sstream>

namespace engine::sdl {

namespace {

constexpr std::streamsize largest_dirs_file = 64 * 1024;
constexpr const char* key = "XDG_PICTURES_DIR";

// Null, empty and relative values all count as unset, so the caller moves on to its next source.
std::optional<std::filesystem::path> absolute(const char* value) {
    if (!value || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// The text between the double quotes, with the shell's backslash escapes undone.
std::optional<std::string> quoted(const std::string& text) {
    if (text.size() < 2 || text.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // After the closing quote only blanks or a carriage return may follow; anything else
        // rejects the whole value.
        if (text[i] == '"') return text.find_first_not_of(" \t\r", i + 1) == std::string::npos ? std::optional(out) : std::nullopt;
        // Steps over the backslash so that the next character is copied literally: an escaped
        // quote does not end the value.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return std::nullopt;
}

std::string read_small_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(std::size_t(largest_dirs_file), '\0');
    in.read(text.data(), largest_dirs_file);
    // Cuts the buffer to what was really read; a file over the limit loses its tail.
    text.resize(std::size_t(in.gcount()));
    return text;
}

}  // namespace

std::optional<std::filesystem::path> pictures_dir_in(const std::string& user_dirs, const std::filesystem::path& home) {
    std::istringstream lines(user_dirs);
    std::optional<std::filesystem::path> found;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, std::char_traits<char>::length(key), key) != 0) continue;
        std::size_t at = start + std::char_traits<char>::length(key);
        // The equals sign must follow directly, which also rejects longer names that merely begin
        // with the key.
        if (at >= line.size() || line[at] != '=') continue;
        const auto value = quoted(line.substr(at + 1));
        if (!value) continue;
        // The last line for the key counts, as when the shell reads the file.
        if (value->rfind("$HOME", 0) == 0) {
            const std::string rest = value->substr(5);
            // "$HOME/Pics" leaves "/Pics" here. The leading slashes are stripped before joining,
            // because appending an absolute path would replace home altogether.
            if (rest.find_first_not_of('/') == std::string::npos) found.reset();
            else if (rest.front() == '/') found = home / rest.substr(rest.find_first_not_of('/'));
            else found.reset();
        } else if (value->size() > 1 && value->front() == '/') {
            found = std::filesystem::path(*value);
        } else {
            // An unusable value also cancels an earlier good line.
            found.reset();
        }
    }
    return found;
}

std::optional<std::filesystem::path> pictures_dir(const Environment& environment) {
    if (auto named = absolute(environment(key))) return named;
    const auto home = absolute(environment("HOME"));
    const auto config = absolute(environment("XDG_CONFIG_HOME"));
    if (config || home)
        if (auto in_file = pictures_dir_in(read_small_file((config ? *config : *home / ".config") / "user-dirs.dirs"),
                                           home.value_or("/")))
            return in_file;
    if (home) return *home / "Pictures";
    return std::nullopt;
}

}  // namespace engine::sdl
