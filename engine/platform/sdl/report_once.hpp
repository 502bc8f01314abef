#pragma once
// Problems with files from outside (a missing picture, a broken sound) are
// told once each on stderr, naming the file, and the game goes on without
// that file: a frame drawn sixty times a second must not repeat them.
#include <string>
#include <unordered_set>

namespace engine::sdl {

class ReportOnce {
public:
    void operator()(const std::string& key, const std::string& message);

private:
    std::unordered_set<std::string> told_;
};

}  // namespace engine::sdl
