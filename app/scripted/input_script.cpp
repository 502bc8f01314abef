#include "app/scripted/input_script.hpp"

#include "app/scripted/choices.hpp"

#include <charconv>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/assets/text_file.hpp"
#include "engine/core/decimal.hpp"

namespace scripted {

namespace {

using Words = std::vector<std::string>;

// Bounds that keep a script from hanging the run or filling the memory. A
// day of game time is far more than any play (headless it takes minutes);
// positions stay on and near the screen, a few world units across.
constexpr std::size_t max_line_bytes = 4096;
constexpr std::size_t max_commands = 1000000;
constexpr double max_seconds = 86400;
constexpr std::int64_t max_frames = 5184000;  // a day at 60 frames a second
constexpr double max_coordinate = 10000;

// What is wrong with one line; turned into a ParseError with its number.
struct BadLine {
    std::string message;
};

std::string quoted(const std::string& word) { return engine::quote_for_message(word); }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Splits a line at blanks. A double-quoted stretch keeps its blanks, so
// @"Main Camera" names an object with a space in its name, and blanks next
// to a comma are dropped, so "1, 2" is the single position "1,2".
Words split_words(const std::string& line) {
    Words words;
    std::string word;
    bool in_quotes = false, had_word = false, blank_since = false, last_was_comma = false;
    for (char c : line) {
        if (!in_quotes && is_blank(c)) {
            blank_since = had_word;
            continue;
        }
        if (blank_since && c != ',' && !last_was_comma) {
            words.push_back(word);
            word.clear();
        }
        blank_since = false;
        had_word = true;
        if (c == '"') {
            in_quotes = !in_quotes;
            last_was_comma = false;
            continue;
        }
        last_was_comma = !in_quotes && c == ',';
        word += c;
    }
    if (in_quotes) throw BadLine{"a quote is not closed"};
    if (had_word) words.push_back(word);
    return words;
}

std::optional<double> number(std::string_view word) { return engine::parse_decimal(word); }

double seconds(const std::string& word) {
    auto value = number(word);
    if (!value || *value < 0 || *value > max_seconds)
        throw BadLine{quoted(word) + " is not a number of seconds (0 to " + std::to_string(int(max_seconds)) + ")"};
    return *value;
}

std::int64_t whole_number(const std::string& word, std::int64_t least, const char* what) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || value < least || value > max_frames)
        throw BadLine{quoted(word) + " is not a whole number of " + what + " (" + std::to_string(least) + " to " +
                      std::to_string(max_frames) + ")"};
    return value;
}

Place place(const std::string& word) {
    if (word.starts_with('@')) {
        if (word.size() == 1) throw BadLine{"\"@\" names no object"};
        return {word.substr(1)};
    }
    std::vector<float> coordinates;
    std::string_view rest = word;
    for (;;) {
        const std::size_t comma = rest.find(',');
        auto value = number(rest.substr(0, comma));
        if (!value) break;
        if (std::abs(*value) > max_coordinate)
            throw BadLine{quoted(word) + " is too far away (coordinates from -" + std::to_string(int(max_coordinate)) +
                          " to " + std::to_string(int(max_coordinate)) + ")"};
        coordinates.push_back(static_cast<float>(*value));
        if (comma == std::string_view::npos) {
            if (coordinates.size() == 2) return {engine::Vec3{coordinates[0], coordinates[1], 0}};
            if (coordinates.size() == 3) return {engine::Vec3{coordinates[0], coordinates[1], coordinates[2]}};
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    throw BadLine{quoted(word) + " is not a position (x,y or x,y,z in world units, or @Name)"};
}

// Screenshots are saved as PNG, so the name must say so.
std::string png_file(const std::string& word) {
    std::string ending = word.size() >= 4 ? word.substr(word.size() - 4) : "";
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending != ".png") throw BadLine{"screenshots are PNG pictures: " + quoted(word) + " must end in .png"};
    return word;
}

// ----------------------------------------------------------------------------
// The commands: how many words each takes after its name, and what it means.
// ----------------------------------------------------------------------------

struct Grammar {
    const char* name;
    std::size_t least, most;  // words after the name
    const char* usage;
    Action (*build)(const Words& args);
};

const Grammar grammar[] = {
    {"wait", 1, 1, "wait S", [](const Words& a) -> Action { return Wait{seconds(a[0])}; }},
    {"frames", 1, 1, "frames N", [](const Words& a) -> Action { return Frames{whole_number(a[0], 0, "frames")}; }},
    {"press", 1, 1, "press P", [](const Words& a) -> Action { return Press{place(a[0])}; }},
    {"move", 1, 2, "move P [S]",
     [](const Words& a) -> Action {
         return Move{place(a[0]), a.size() > 1 ? std::optional(seconds(a[1])) : std::nullopt};
     }},
    {"release", 0, 0, "release", [](const Words&) -> Action { return Release{}; }},
    {"tap", 1, 1, "tap P", [](const Words& a) -> Action { return Tap{place(a[0])}; }},
    {"drag", 2, 3, "drag P Q [S]",
     [](const Words& a) -> Action { return Drag{place(a[0]), place(a[1]), a.size() > 2 ? seconds(a[2]) : 0.5}; }},
    {"key", 1, 2, "key back [N]",
     [](const Words& a) -> Action {
         if (a[0] != "back") throw BadLine{"unknown key " + quoted(a[0]) + " (the only key is back)"};
         return BackKey{a.size() > 1 ? whole_number(a[1], 1, "frames") : 1};
     }},
    {"screenshot", 1, 1, "screenshot FILE", [](const Words& a) -> Action { return Screenshot{png_file(a[0])}; }},
    {"dump", 0, 0, "dump", [](const Words&) -> Action { return Dump{}; }},
};

Action parse_command(const Words& words) {
    for (const Grammar& g : grammar) {
        if (words[0] != g.name) continue;
        const Words args(words.begin() + 1, words.end());
        if (args.size() < g.least || args.size() > g.most)
            throw BadLine{"wrong number of arguments for " + words[0] + " (use: " + g.usage + ")"};
        return g.build(args);
    }
    throw BadLine{"unknown command " + quoted(words[0])};
}

bool ignored(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

// Reads the next line without its end (\n or \r\n); false at the end of the
// input. A line longer than the bound is not read whole, whatever its size.
bool next_line(std::istream& in, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = in.get()) != std::char_traits<char>::eof()) {
        if (c == '\n') break;
        if (line.size() == max_line_bytes) throw BadLine{"the line is longer than " + std::to_string(max_line_bytes) + " bytes"};
        line += static_cast<char>(c);
    }
    if (c == std::char_traits<char>::eof() && line.empty()) return false;
    if (line.ends_with('\r')) line.pop_back();
    return true;
}

// A text editor may start the file with a byte-order mark; it is not part
// of the first command.
void skip_byte_order_mark(std::string& line) {
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
}

void check_text(const std::string& line) {
    if (line.find('\0') != std::string::npos) throw BadLine{"the line holds a NUL byte: this is not a text file"};
    if (engine::binary_problem(line)) throw BadLine{"the line is not UTF-8 text"};
}

std::string with_choices_made(const std::string& line, std::mt19937& random) {
    auto picked = pick_choices(line, random);
    if (auto* error = std::get_if<ParseError>(&picked)) throw BadLine{error->message};
    return std::get<std::string>(std::move(picked));
}

}  // namespace

std::variant<InputScript, ParseError> parse_input_script(std::istream& in, std::mt19937* choices) {
    InputScript script;
    std::string line;
    for (int number = 1;; ++number) {
        try {
            if (!next_line(in, line)) break;
            if (number == 1) skip_byte_order_mark(line);
            check_text(line);
            if (ignored(line)) continue;
            if (choices) line = with_choices_made(line, *choices);
            if (script.commands.size() == max_commands)
                throw BadLine{"the script has more than " + std::to_string(max_commands) + " commands"};
            script.commands.push_back({number, parse_command(split_words(line))});
        } catch (const BadLine& bad) {
            return ParseError{number, bad.message};
        }
    }
    return script;
}

}  // namespace scripted
