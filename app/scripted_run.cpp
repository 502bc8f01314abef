#include "app/scripted_run.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {

std::optional<scripted::InputScript> read_script(const std::string& file, std::uint32_t seed) {
    std::ifstream stream;
    std::istream* in = &std::cin;
    if (file != "-") {
        std::error_code error;
        if (std::filesystem::is_directory(file, error)) {
            std::fprintf(stderr, "%s: is a folder, not an input script\n", file.c_str());
            return std::nullopt;
        }
        stream.open(file, std::ios::binary);
        if (!stream) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            return std::nullopt;
        }
        in = &stream;
    }
    std::mt19937 choices(seed);
    auto parsed = scripted::parse_input_script(*in, &choices);
    if (auto* error = std::get_if<scripted::ParseError>(&parsed)) {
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
