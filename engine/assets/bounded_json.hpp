#pragma once
// Parsing JSON text that comes from outside the program. Nesting is bounded,
// so that a file of thousands of nested lists cannot exhaust the stack of
// the code that walks the document, and every failure (bad syntax, a number
// too large for a double, too deep) comes back as one plain message.
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

// The document, or what is wrong with it ("not valid JSON (...)" or
// "lists and objects are nested more than N deep").
std::variant<nlohmann::json, std::string> parse_bounded_json(std::string_view text, int max_depth);

}  // namespace engine
