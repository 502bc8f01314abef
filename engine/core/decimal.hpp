#pragma once
// Decimal numbers in text, alike on every standard library: the web
// toolchain's has no floating-point std::from_chars or std::to_chars.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole text read as a finite number, written as std::from_chars reads
// one: an optional '-', digits with an optional point and exponent, no
// blanks, no '+' sign, no hexadecimal. Empty when the text is anything else.
std::optional<double> parse_decimal(std::string_view text);

// The shortest decimal that reads back as the same float ("0.1", not
// "0.100000001").
std::string shortest_decimal(float value);

}  // namespace engine
