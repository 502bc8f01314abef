/*
 * Holds one table of settings, each with its default, its check and the words that describe a good
 * value; setting the defaults and reading a file both go through it. File text must pass the size,
 * UTF-8, JSON and object tests before any key is looked up, so a failure there changes no setting.
 * After that each key is judged alone. Sources are applied in order, and a later one replaces the
 * values of an earlier one.
 */
#include "engine/assets/settings_file.hpp"

#include <algorithm>
#include <functional>

#include "engine/assets/bounded_json.hpp"
#include "engine/assets/text_file.hpp"

namespace engine {

namespace {

using nlohmann::json;

// A bad value as the message shows it: short, whatever the file holds.
std::string shown(const json& value) {
    // dump throws on bytes that are not UTF-8; binary_problem has refused such text before any
    // value gets here.
    return value.is_string() ? quote_for_message(value.get_ref<const std::string&>())
                             : excerpt_for_message(value.dump());
}

// One setting: its default and how a file value is checked. check returns
// the value to store, or nothing when the value is not acceptable.
struct Key {
    const char* name;
    Settings::Value fallback;
    // Completes the sentence "must be ...", so it is worded to follow those two words.
    const char* expected;
    std::function<std::optional<Settings::Value>(const json&)> check;
};

std::optional<Settings::Value> web_address(const json& j) {
    if (!j.is_string() || !is_web_address(j.get<std::string>())) return std::nullopt;
    return Settings::Value(j.get<std::string>());
}

// A JSON integer passes is_number too, so 1 is stored as the double 1.0.
std::optional<Settings::Value> volume(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    // Both ends are allowed. Written as a negated range so that a NaN, which fails every
    // comparison, would be refused as well.
    if (!(v >= 0 && v <= 1)) return std::nullopt;
    return Settings::Value(v);
}

// The match is exact, so "GPU" or "gpu " is refused.
std::optional<Settings::Value> renderer(const json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string v = j.get<std::string>();
    if (v != "auto" && v != "gpu" && v != "software") return std::nullopt;
    return Settings::Value(v);
}

std::optional<Settings::Value> language(const json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string v = j.get<std::string>();
    for (const char* known : {"auto", "en", "es", "fr", "de", "pt", "it"})
        if (v == known) return Settings::Value(v);
    return std::nullopt;
}

// Only JSON true and false pass; 1 and "true" do not.
std::optional<Settings::Value> flag(const json& j) {
    if (!j.is_boolean()) return std::nullopt;
    return Settings::Value(j.get<bool>());
}

const std::vector<Key>& keys() {
    // Built at the first call and unchanged from then on, so the pointers find_key hands out stay
    // good until the program ends.
    static const std::vector<Key> all = {
        {"store_url", std::string("https://choco-cake.example/store"), "an http:// or https:// address", web_address},
        {"privacy_url", std::string("https://choco-cake.example/privacy"), "an http:// or https:// address", web_address},
        {"sound_volume", 1.0, "a number from 0 to 1", volume},
        {"music_volume", 0.6, "a number from 0 to 1", volume},
        {"interstitials", true, "true or false", flag},
        {"parental_gate", true, "true or false", flag},
        {"button_game_clock", true, "true or false", flag},
        {"guide_hints", true, "true or false", flag},
        {"renderer", std::string("auto"), "\"auto\", \"gpu\" or \"software\"", renderer},
        {"fill_screen", true, "true or false", flag},
        {"pause_panel", true, "true or false", flag},
        {"sound_on", true, "true or false", flag},
        {"music_on", true, "true or false", flag},
        {"turn_to_landscape", true, "true or false", flag},
        {"redraw_changes_only", true, "true or false", flag},
        {"first_frame_at_once", true, "true or false", flag},
        {"keepsake", true, "true or false", flag},
        {"language", std::string("auto"), "\"auto\", \"en\", \"es\", \"fr\", \"de\", \"pt\" or \"it\"", language},
    };
    return all;
}

const Key* find_key(const std::string& name) {
    for (const Key& k : keys())
        if (name == k.name) return &k;
    return nullptr;
}

// For a volume of 3 in a.json: settings file a.json: "sound_volume" must be a number from 0 to 1,
// got 3; those keep their earlier values.
std::string message(const std::string& name, const std::string& problem, const char* outcome) {
    return "settings file " + name + ": " + problem + "; " + outcome;
}

}  // namespace

bool is_web_address(const std::string& address) {
    // No other schemes (file:, javascript:), and nothing that a launcher
    // could read as a second argument or an option.
    const bool scheme = address.starts_with("https://") || address.starts_with("http://");
    // The bytes are taken as unsigned, so those from 0x80 up, as in UTF-8 letters, are not
    // mistaken for control characters.
    const bool clean = std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return scheme && clean && address.size() > 8;
}

void set_default_settings(Settings& settings) {
    for (const Key& k : keys()) settings.set(k.name, k.fallback);
}

std::optional<std::string> read_settings_file(Settings& settings, const std::filesystem::path& path) {
    const TextRead read = read_text_file(path, max_settings_bytes);
    if (!read.ok()) return message(path.string(), read.problem, "using the defaults");
    return read_settings_text(settings, read.text, path.string());
}

// The file route has already tested size and encoding in read_text_file; they are tested again
// here because text from elsewhere comes straight in.
std::optional<std::string> read_settings_text(Settings& settings, std::string_view text, const std::string& name) {
    // Comes first so that oversized text is neither scanned nor parsed.
    if (text.size() > max_settings_bytes) return message(name, "is larger than " + std::to_string(max_settings_bytes) + " bytes", "using the defaults");
    if (auto problem = binary_problem(text)) return message(name, *problem, "using the defaults");
    auto parsed = parse_bounded_json(text, max_settings_depth);
    if (const auto* problem = std::get_if<std::string>(&parsed)) return message(name, *problem, "using the defaults");
    const json& doc = std::get<json>(parsed);
    if (!doc.is_object()) return message(name, "expected a JSON object of settings, got " + std::string(doc.type_name()), "using the defaults");

    std::vector<std::string> problems;
    // This JSON type keeps its keys sorted, so problems are listed in alphabetical order of key,
    // not in file order.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Key* key = find_key(it.key());
        if (!key) {
            problems.push_back(quote_for_message(it.key()) + " is not a setting");
            continue;
        }
        // A good value is stored at once, whatever is wrong with the other keys: a bad "renderer"
        // does not hold back a good "sound_volume".
        if (auto value = key->check(it.value())) settings.set(key->name, std::move(*value));
        else problems.push_back("\"" + it.key() + "\" must be " + key->expected + ", got " + shown(it.value()));
    }
    if (problems.empty()) return std::nullopt;
    std::string joined;
    for (const auto& p : problems) joined += (joined.empty() ? "" : "; ") + p;
    return message(name, joined, "those keep their earlier values");
}

std::vector<std::string> load_settings(Settings& settings, const std::filesystem::path& shipped,
                                       const std::optional<std::filesystem::path>& user_copy) {
    std::vector<std::string> messages;
    // Must come before the files, since it overwrites every key in the table.
    set_default_settings(settings);
    if (auto m = read_settings_file(settings, shipped)) messages.push_back(*m);
    std::error_code error;
    // The error_code form does not throw; a path that cannot be looked up counts as no user copy.
    if (user_copy && std::filesystem::exists(*user_copy, error))
        if (auto m = read_settings_file(settings, *user_copy)) messages.push_back(*m);
    return messages;
}

}  // namespace engine
