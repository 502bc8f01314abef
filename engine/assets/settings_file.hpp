#pragma once
// The settings file: a JSON object of the player-facing settings, read over
// built-in defaults. The game ships one (assets/settings.json); a user copy
// in the platform's preference folder is read over it.
//
//   { "store_url": "https://...",     text, the app's store page
//     "privacy_url": "https://...",   text, the privacy-policy page
//     "sound_volume": 1.0,            number 0..1, sound effects
//     "music_volume": 0.6,            number 0..1, background music
//     "interstitials": true,          whether loading overlays may ask for an ad
//     "parental_gate": true,          whether links out wait for a grown-up's check
//     "button_game_clock": true,      whether sprite buttons time themselves by their clock
//     "guide_hints": true,            drag hints and the oven window's answer to a tap
//     "renderer": "auto",             "gpu" or "software" to choose how the window draws
//     "fill_screen": true }           a window not 16:9 shows the backdrop round the picture
//
// Bad data never stops the game: a file that cannot be read or is not a JSON
// object is ignored whole; a key that is unknown, of the wrong type or out of
// range is ignored alone. Either way one message names the file and every
// problem in it, and the earlier values are kept.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/settings.hpp"

namespace engine {

void set_default_settings(Settings& settings);

// An http:// or https:// address with no spaces or control characters: the
// only kind of address a settings file may give and the browser is handed.
bool is_web_address(const std::string& address);

// Reads one file over the settings; returns the message when it has problems.
std::optional<std::string> read_settings_file(Settings& settings, const std::filesystem::path& path);

// Defaults, then the shipped file, then the user copy if there is one (a
// missing user copy is normal and says nothing). Returns the messages.
std::vector<std::string> load_settings(Settings& settings, const std::filesystem::path& shipped,
                                       const std::optional<std::filesystem::path>& user_copy);

}  // namespace engine
