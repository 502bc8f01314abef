/*
 * Stamps each event with the current frame and time, passes it to the listeners, then stores it in
 * a queue of limited length. The queries search only that queue, so they miss events already
 * dropped.
 */
#include "engine/core/events.hpp"

#include <algorithm>

namespace engine {

const char* event_kind_name(EventKind kind) {
    switch (kind) {
        case EventKind::Log: return "log";
        case EventKind::Fault: return "fault";
        case EventKind::Scene: return "scene";
        case EventKind::Sound: return "sound";
        case EventKind::Particles: return "particles";
        case EventKind::Url: return "url";
        case EventKind::Ad: return "ad";
        case EventKind::Quit: return "quit";
    }
    return "?";
}

void EventLog::record(EventKind kind, std::string text, std::string detail, int number) {
    // Until set_clock is called, events carry frame 0 and time 0.
    Event e{kind, frame_ ? *frame_ : 0, time_ ? *time_ : 0.0, std::move(text), std::move(detail), number};
    // Listeners come before the storage test, so they hear events even when none are kept.
    for (auto& l : listeners_) l(e);
    if (kept_ == 0) return;
    // With 3 kept, the fourth event pushes out the first.
    if (events_.size() == kept_) events_.pop_front();
    events_.push_back(std::move(e));
}

std::vector<std::string> EventLog::lines(EventKind kind) const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.kind == kind) out.push_back(e.text);
    return out;
}

bool EventLog::contains(EventKind kind, const std::string& text) const { return count(kind, text) > 0; }

std::size_t EventLog::count(EventKind kind, const std::string& text) const {
    return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.kind == kind && e.text == text;
    }));
}

}  // namespace engine
