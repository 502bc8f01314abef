/*
 * Prints a message to stderr the first time its key is seen, then stays silent.
 */
#include "engine/platform/sdl/report_once.hpp"

#include <cstdio>

namespace engine::sdl {

void ReportOnce::operator()(const std::string& key, const std::string& message) {
    if (!told_.insert(key).second) return;
    std::fprintf(stderr, "choco-cake: %s\n", message.c_str());
}

}  // namespace engine::sdl
