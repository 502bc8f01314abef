/*
 * Reads a script from a file or standard input, parses it whole, and replays it to standard
 * output. Problems go to standard error, which keeps the JSON lines on standard output free of
 * other text.
 */
#include "app/scripted_run.hpp"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "engine/assets/regular_file.hpp"

namespace app {

namespace {

// Far more than hours of recorded play.
constexpr std::size_t max_script_bytes = 64u << 20;

}  // namespace

std::optional<scripted::InputScript> read_script(const std::string& file, std::uint32_t seed) {
    // Declared out here because the parser reads through a pointer to it after the block below
    // ends.
    std::istringstream text;
    std::istream* in = &std::cin;
    if (file != "-") {
        engine::FileRead read = engine::read_regular_file(file, max_script_bytes);
        if (!read.ok()) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), read.problem.c_str());
            return std::nullopt;
        }
        text.str(std::move(read.bytes));
        in = &text;
    }
    // The same seed and script give the same choices, so a run can be repeated.
    std::mt19937 choices(seed);
    auto parsed = scripted::parse_input_script(*in, &choices);
    if (auto* error = std::get_if<scripted::ParseError>(&parsed)) {
        // For standard input the name stays "-", as in "-:40: message".
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), error->line, error->message.c_str());
        return std::nullopt;
    }
    return std::move(std::get<scripted::InputScript>(parsed));
}

int play_script(engine::Engine& engine, const scripted::InputScript& script, const scripted::Host& host, double fps) {
    const int status = scripted::run_input_script(engine, script, host, fps, std::cout);
    std::cout.flush();
    return status;
}

}  // namespace app
