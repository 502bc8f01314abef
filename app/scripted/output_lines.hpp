#pragma once
// The output of a scripted play: one JSON object a line, each stamped with
// the game time ("t") and the frame number ("frame"). Lines are flushed as
// they are written so that a reader at the other end of a pipe sees a
// windowed run as it happens.
#include <ostream>
#include <string>

#include "app/scripted/json_numbers.hpp"
#include "engine/core/events.hpp"
#include "engine/engine.hpp"

namespace scripted {

class OutputLines {
public:
    explicit OutputLines(std::ostream& out) : out_(out) {}

    // Something the game did: a log line, a fault, a scene load, a sound...
    void event(const engine::Event& event);
    // The state of the scene now.
    void dump(const engine::Engine& engine);
    // A command of the script that could not be carried out; the run goes on.
    void error(const engine::Engine& engine, int line, const std::string& message);
    // A line of the caller's own, stamped like the others: {"t", "frame", key: value}.
    void report(const engine::Engine& engine, const std::string& key, Json value);

private:
    void write(const Json& line);

    std::ostream& out_;
};

}  // namespace scripted
