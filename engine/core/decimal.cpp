#include "engine/core/decimal.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::optional<double> parse_decimal(std::string_view text) {
    // strtod also takes blanks, a '+', hexadecimal, "inf" and "nan": only
    // what from_chars would read gets that far.
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) return std::nullopt;
    if (digits.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string shortest_decimal(float value) {
    char text[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.9g", double(value));  // always reads back
    return text;
}

}  // namespace engine
