#pragma once
// Keeping a setting the player changed in the game (the sound and music
// switches) in the user's settings file, which may also hold keys the user
// wrote by hand: those are kept as they were, in their order.
//
// The file is replaced, never rewritten in place: the new text goes to a
// file beside it ("settings.json.new"), is flushed to the disk, and is then
// renamed over the old one. A crash or a power cut at any moment leaves the
// old file or the new one, never a broken or an empty one; a new file left
// behind unrenamed is never read and is overwritten by the next write.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/settings.hpp"

namespace engine {

struct SettingsText {
    std::string text;
    std::string problem;  // empty when the text was made
    bool ok() const { return problem.empty(); }
};

// The settings text with the key set to the value and everything else as it
// was; empty old text counts as an empty object. The problem when the old
// text is not a JSON object (then it is better left alone).
SettingsText with_setting(std::string_view old_text, const std::string& key, const Settings::Value& value);

// Sets the key in the file at path (made when missing); the problem when
// the file cannot be read, is not a settings object or cannot be written.
std::optional<std::string> keep_setting_in_file(const std::filesystem::path& path, const std::string& key,
                                                const Settings::Value& value);

// A keeper for Settings::set_keeper that writes to the file; the first
// problem is told, the later ones not (a read-only folder would otherwise
// say the same at every tap).
Settings::Keeper file_keeper(std::filesystem::path path, std::function<void(const std::string&)> tell);

}  // namespace engine
