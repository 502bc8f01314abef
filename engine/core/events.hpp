#pragma once
// Everything the game does that a player would see or hear, recorded in order
// with the frame and game time: debug-log lines, caught faults, scene loads,
// sounds and particles started, addresses handed to the browser, ad calls and
// the quit request. Tests read it; scripted play prints it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class EventKind { Log, Fault, Scene, Sound, Particles, Url, Ad, Quit };

const char* event_kind_name(EventKind kind);

struct Event {
    EventKind kind;
    std::int64_t frame;
    double time;
    std::string text;    // log line, fault message, url, ad call, object name
    std::string detail;  // clip name for sounds, handler name for faults
    int number = 0;      // scene index
};

class EventLog {
public:
    using Listener = std::function<void(const Event&)>;

    void set_clock(const std::int64_t* frame, const double* time) {
        frame_ = frame;
        time_ = time;
    }
    void record(EventKind kind, std::string text, std::string detail = {}, int number = 0);
    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }

    const std::vector<Event>& events() const { return events_; }
    // Debug-log lines only, in order.
    std::vector<std::string> lines(EventKind kind = EventKind::Log) const;
    bool contains(EventKind kind, const std::string& text) const;
    std::size_t count(EventKind kind, const std::string& text) const;
    void clear() { events_.clear(); }

private:
    const std::int64_t* frame_ = nullptr;
    const double* time_ = nullptr;
    std::vector<Event> events_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
