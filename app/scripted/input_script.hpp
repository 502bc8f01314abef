#pragma once
// An input script: the taps, drags and key presses of a scripted play, one
// command a line. The whole script is read and checked before anything runs,
// so a mistake on line 40 never leaves a half-played game behind.
#include <cstdint>
#include <istream>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace scripted {

// A world point, or the name of an object whose place is looked up when the
// command runs (the centre of its collider, else its origin).
struct Place {
    std::variant<engine::Vec3, std::string> where;
    friend bool operator==(const Place&, const Place&) = default;
};

struct Wait {
    double seconds;
    friend bool operator==(const Wait&, const Wait&) = default;
};
struct Frames {
    std::int64_t count;
    friend bool operator==(const Frames&, const Frames&) = default;
};
struct Press {
    Place at;
    friend bool operator==(const Press&, const Press&) = default;
};
struct Move {
    Place to;
    std::optional<double> seconds;  // none: one frame
    friend bool operator==(const Move&, const Move&) = default;
};
struct Release {
    friend bool operator==(const Release&, const Release&) = default;
};
struct Tap {
    Place at;
    friend bool operator==(const Tap&, const Tap&) = default;
};
struct Drag {
    Place from, to;
    double seconds;
    friend bool operator==(const Drag&, const Drag&) = default;
};
struct BackKey {
    std::int64_t frames;
    friend bool operator==(const BackKey&, const BackKey&) = default;
};
struct Screenshot {
    std::string path;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};
struct Dump {
    friend bool operator==(const Dump&, const Dump&) = default;
};

using Action = std::variant<Wait, Frames, Press, Move, Release, Tap, Drag, BackKey, Screenshot, Dump>;

struct Command {
    int line;  // 1-based line of the script it came from
    Action action;
};

struct InputScript {
    std::vector<Command> commands;
};

struct ParseError {
    int line;
    std::string message;
};

// With `choices`, each choice {a|b|c} on a line is made with those random
// numbers before the line is read (see choices.hpp); without, braces are
// read as they stand.
std::variant<InputScript, ParseError> parse_input_script(std::istream& in, std::mt19937* choices = nullptr);

}  // namespace scripted
