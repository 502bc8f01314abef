/*
 * Builds each report the same way: a JSON object begun by stamped(), the keys of its own kind
 * added after the stamp, then write(), which alone touches the stream. An event brings its own
 * time and frame; the other reports take the engine's at the moment of the call.
 */
#include "app/scripted/output_lines.hpp"

#include "app/scripted/scene_dump.hpp"

namespace scripted {

void OutputLines::event(const engine::Event& event) {
    Json line = stamped(event.time, event.frame);
    switch (event.kind) {
        case engine::EventKind::Fault:
            line["fault"] = event.text;
            line["handler"] = event.detail;
            break;
        case engine::EventKind::Scene: line["scene"] = event.number; break;
        case engine::EventKind::Sound:
            line["sound"] = event.text;
            line["clip"] = event.detail;
            break;
        case engine::EventKind::Quit: line["quit"] = true; break;
        // The remaining kinds go out under their own name with only the text; number and detail
        // are left out.
        default: line[engine::event_kind_name(event.kind)] = event.text; break;
    }
    write(line);
}

void OutputLines::dump(const engine::Engine& engine) {
    Json line = stamped(engine.time(), engine.frame());
    line["dump"] = dump_scene(engine);
    write(line);
}

void OutputLines::error(const engine::Engine& engine, int line_number, const std::string& message) {
    Json line = stamped(engine.time(), engine.frame());
    line["error"] = message;
    line["line"] = line_number;
    write(line);
}

// A key of "t" or "frame" would replace the stamp's value, as operator[] returns the entry already
// there.
void OutputLines::report(const engine::Engine& engine, const std::string& key, Json value) {
    Json line = stamped(engine.time(), engine.frame());
    line[key] = std::move(value);
    write(line);
}

void OutputLines::write(const Json& line) {
    // Replace rather than throw on text that is not UTF-8: a log line is
    // never worth stopping the run for.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace scripted
