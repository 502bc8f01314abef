/*
 * Replaces each {a|b} outside quotes with one alternative, reading the text once, character by
 * character. While a choice is open, characters collect in its last alternative; otherwise they go
 * to the output. The picks draw on the caller's generator in text order.
 */
#include "app/scripted/choices.hpp"

#include <optional>
#include <sstream>
#include <vector>

namespace scripted {

namespace {

struct Choice {
    std::vector<std::string> alternatives{1};
    int line = 0;
};

}  // namespace

// An output of 10 with a count of 3 gives place 1. A count of 0 would divide by zero; pick_choices
// passes at least 1.
std::size_t pick_index(std::mt19937& random, std::size_t count) { return random() % count; }

std::variant<std::string, ParseError> pick_choices(std::string_view text, std::mt19937& random) {
    std::string out;
    out.reserve(text.size());
    std::optional<Choice> choice;
    bool in_quotes = false;
    int line = 1;

    for (char c : text) {
        if (c == '\n') {
            if (choice) return ParseError{choice->line, "a choice {...|...} is not closed on its line"};
            // An unclosed quote ends with its line, so it cannot hide the braces of the next one.
            in_quotes = false;
            ++line;
        } else if (c == '"') {
            in_quotes = !in_quotes;
        } else if (!in_quotes && c == '{') {
            if (choice) return ParseError{line, "a choice {...|...} cannot hold another one"};
            choice = Choice{{std::string()}, line};
            continue;
        } else if (choice && !in_quotes && (c == '|' || c == '}')) {
            if (choice->alternatives.back().empty())
                return ParseError{line, "a choice {...|...} has an empty alternative"};
            if (c == '|') {
                choice->alternatives.emplace_back();
                continue;
            }
            out += choice->alternatives[pick_index(random, choice->alternatives.size())];
            choice.reset();
            continue;
        }
        (choice ? choice->alternatives.back() : out) += c;
    }
    if (choice) return ParseError{choice->line, "a choice {...|...} is not closed on its line"};
    return out;
}

std::variant<InputScript, ParseError> parse_with_choices(std::string_view text, std::mt19937& random) {
    std::istringstream lines{std::string(text)};
    // The reader makes the choices line by line with this generator, so braces in comment lines
    // use up no random numbers.
    return parse_input_script(lines, &random);
}

}  // namespace scripted
