#pragma once
// An input script may leave a choice to chance: a stretch written {a|b|c}
// outside double quotes becomes one of its alternatives, picked with the
// given random numbers, before the script is read. Autoplay uses it to
// choose a different decoration each round; with the same seed the same
// choices come out.
#include <random>
#include <string>
#include <string_view>
#include <variant>

#include "app/scripted/input_script.hpp"

namespace scripted {

// One of `count` places (count > 0), taken straight from the generator's
// output: the generator's numbers are the same under every standard library
// while its distributions are not, so a seed makes the same picks in the
// window, headless and in the browser.
std::size_t pick_index(std::mt19937& random, std::size_t count);

// The text with every choice made, or the line of the first brace that is
// not closed, is nested, or holds an empty alternative.
std::variant<std::string, ParseError> pick_choices(std::string_view text, std::mt19937& random);

// The choices made, then the script read.
std::variant<InputScript, ParseError> parse_with_choices(std::string_view text, std::mt19937& random);

}  // namespace scripted
