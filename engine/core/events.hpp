#pragma once
// Everything the game does that a player would see or hear, recorded in order
// with the frame and game time: debug-log lines, caught faults, scene loads,
// sounds and particles started, addresses handed to the browser, ad calls and
// the quit request. Listeners see every event as it happens (scripted play
// prints them, the terminal log shows them); the record itself keeps only
// the most recent ones, as many as its owner asks for, so a long session
// does not grow without end. Tests keep all of a short play and read it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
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
    static constexpr std::size_t keep_all = std::numeric_limits<std::size_t>::max();

    explicit EventLog(std::size_t kept = keep_all) : kept_(kept) {}

    void set_clock(const std::int64_t* frame, const double* time) {
        frame_ = frame;
        time_ = time;
    }
    void record(EventKind kind, std::string text, std::string detail = {}, int number = 0);
    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // The most recent events, oldest first.
    const std::deque<Event>& events() const { return events_; }
    // Debug-log lines only, in order.
    std::vector<std::string> lines(EventKind kind = EventKind::Log) const;
    bool contains(EventKind kind, const std::string& text) const;
    std::size_t count(EventKind kind, const std::string& text) const;
    void clear() { events_.clear(); }

private:
    const std::int64_t* frame_ = nullptr;
    const double* time_ = nullptr;
    std::size_t kept_;
    std::deque<Event> events_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
