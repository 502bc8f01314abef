/*
 * Changes one key of a settings file by making the complete new text in memory, writing it to a
 * neighbouring file and renaming that over the old one. with_setting does the text and touches no
 * file; keep_setting_in_file adds the reading and replacing, and file_keeper wraps that as a
 * callback. Each step runs only if the one before it succeeded, so a failure before the rename
 * leaves the old file as it was.
 */
#include "engine/assets/settings_store.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "engine/assets/bounded_json.hpp"
#include "engine/assets/settings_file.hpp"
#include "engine/assets/text_file.hpp"

namespace engine {

namespace {

using ordered = nlohmann::ordered_json;

// Each alternative becomes its own JSON type, so a bool is written as true and not as 1.
ordered as_json(const Settings::Value& value) {
    return std::visit([](const auto& v) { return ordered(v); }, value);
}

std::string system_problem(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes the whole text to the file and flushes it to the disk.
std::optional<std::string> write_flushed(const std::filesystem::path& path, const std::string& text) {
    // O_TRUNC empties a ".new" file left by an earlier attempt, so none of its old text can trail
    // after the new.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return system_problem("cannot create " + path.string());
    std::size_t written = 0;
    // write may take only part of the text: if 100 of 300 bytes go, the next turn starts at byte
    // 100.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, or the loop could spin without getting on.
        if (n <= 0) {
            // The message is made before close, which may change errno.
            auto problem = system_problem("cannot write " + path.string());
            ::close(fd);
            return problem;
        }
        written += std::size_t(n);
    }
    // Must succeed before the rename; otherwise a power cut could leave the final name on a file
    // whose data never reached the disk.
    if (::fsync(fd) != 0) {
        auto problem = system_problem("cannot flush " + path.string());
        ::close(fd);
        return problem;
    }
    if (::close(fd) != 0) return system_problem("cannot close " + path.string());
    return std::nullopt;
}

// The rename itself reaches the disk once the folder is flushed too; a
// folder that cannot be flushed leaves a new file that is whole either way.
void flush_folder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SettingsText with_setting(std::string_view old_text, const std::string& key, const Settings::Value& value) {
    ordered doc = ordered::object();
    if (old_text.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        // Checked for depth first, then read again keeping the keys' order.
        auto parsed = parse_bounded_json(old_text, max_settings_depth);
        if (const auto* problem = std::get_if<std::string>(&parsed)) return {{}, *problem};
        // The first parse gives a document with sorted keys, so the text is parsed again into the
        // type that keeps their order.
        doc = ordered::parse(old_text);
        if (!doc.is_object()) return {{}, "it holds a JSON " + std::string(doc.type_name()) + ", not an object of settings"};
    }
    // A key already there keeps its place; a new one goes to the end.
    doc[key] = as_json(value);
    return {doc.dump(2) + "\n", {}};
}

std::optional<std::string> keep_setting_in_file(const std::filesystem::path& path, const std::string& key,
                                                const Settings::Value& value) {
    std::string old_text;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        TextRead read = read_text_file(path, max_settings_bytes);
        if (!read.ok()) return "settings file " + path.string() + " " + read.problem;
        old_text = std::move(read.text);
    }
    const SettingsText merged = with_setting(old_text, key, value);
    if (!merged.ok()) return "settings file " + path.string() + ": " + merged.problem + "; left as it is";

    // Being in the same folder keeps the rename within one file system, where it can replace the
    // old file in a single step.
    std::filesystem::path fresh = path;
    fresh += ".new";
    if (auto problem = write_flushed(fresh, merged.text)) return problem;
    std::filesystem::rename(fresh, path, error);
    if (error) return "cannot replace " + path.string() + ": " + error.message();
    flush_folder(path.parent_path());
    return std::nullopt;
}

Settings::Keeper file_keeper(std::filesystem::path path, std::function<void(const std::string&)> tell) {
    // Shared, because a std::function may be copied and all copies must agree on whether the
    // problem was told.
    auto told = std::make_shared<bool>(false);
    return [path = std::move(path), tell = std::move(tell), told](const std::string& key, const Settings::Value& value) {
        // Still tried after a problem was told, so saving resumes once the cause is gone.
        auto problem = keep_setting_in_file(path, key, value);
        if (!problem || *told) return;
        *told = true;
        tell(*problem);
    };
}

}  // namespace engine
