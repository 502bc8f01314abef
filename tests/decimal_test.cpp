// Numbers read from and written to text (input scripts, options, the
// scripted-play output) the same way on every standard library.
#include <gtest/gtest.h>

#include "engine/core/decimal.hpp"

namespace {

// A double comes back only when the whole text is a plain decimal number. A leading plus, blanks
// on either side, hex, words such as inf, a comma, an exponent without digits, and 1e999, which is
// beyond a double's range, all give nullopt.
TEST(Decimal, ReadsWhatFromCharsReadsAndNothingElse) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"1.5", 1.5},      {"-0.25", -0.25},    {".5", 0.5},         {"7", 7.0},          {"1e3", 1000.0},
        {"2.5E-1", 0.25},  {"-0", -0.0},        {"", std::nullopt},  {"-", std::nullopt}, {"+1", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e", std::nullopt}, {"1e999", std::nullopt}, {"1,5", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::parse_decimal(c.text), c.expected) << '"' << c.text << '"';
}

// The digits are as few as still single out the float: 0.1f needs one, a third needs eight
// (0.33333334). Small values get a two-digit exponent, so 1e-7f is 1e-07.
TEST(Decimal, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {{0.1f, "0.1"}, {1.5f, "1.5"}, {-2.0f, "-2"}, {0.3f, "0.3"}, {1e-7f, "1e-07"}, {16777216.0f, "16777216"},
                 {1.0f / 3.0f, "0.33333334"}, {0.0f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(engine::shortest_decimal(c.value), c.expected) << c.value;
}

}  // namespace
