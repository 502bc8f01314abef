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
//     "fill_screen": true,            a window not 16:9 shows the backdrop round the picture
//     "pause_panel": true,            the pause panel, the sound switches and Back on every screen
//     "sound_on": true,               the player's sound switch
//     "music_on": true,               the player's music switch
//     "language": "auto",             the grown-up check's language: "auto" (the system's) or en, es, fr, de, pt, it
//     "turn_to_landscape": true,      a window taller than wide pauses and asks to be turned
//     "redraw_changes_only": true,    a window drawn in software draws again only what changed
//     "first_frame_at_once": true,    the window's first frames show the pictures that are ready
//     "keepsake": true }              a camera on the final screen, the last cake on the title
//
// Bad data never stops the game: a file that cannot be read or is not a JSON
// object is ignored whole; a key that is unknown, of the wrong type or out of
// range is ignored alone. Either way one message names the file and every
// problem in it, and the earlier values are kept.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/settings.hpp"

namespace engine {

// A settings file is a few hundred bytes; anything near these is not one.
constexpr std::size_t max_settings_bytes = 64 * 1024;
constexpr int max_settings_depth = 16;

void set_default_settings(Settings& settings);

// An http:// or https:// address with no spaces or control characters: the
// only kind of address a settings file may give and the browser is handed.
bool is_web_address(const std::string& address);

// Reads one file over the settings; returns the message when it has problems.
std::optional<std::string> read_settings_file(Settings& settings, const std::filesystem::path& path);
// The same for settings text kept elsewhere (the browser's storage), named
// in the message as `name`.
std::optional<std::string> read_settings_text(Settings& settings, std::string_view text, const std::string& name);

// Defaults, then the shipped file, then the user copy if there is one (a
// missing user copy is normal and says nothing). Returns the messages.
std::vector<std::string> load_settings(Settings& settings, const std::filesystem::path& shipped,
                                       const std::optional<std::filesystem::path>& user_copy);

}  // namespace engine
