#pragma once
// A list of listeners that scripts offer as subscribe/unsubscribe hooks.
// Firing with no listener does nothing; a listener may unsubscribe itself
// (or another) while the list fires.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id subscribe(Listener listener) {
        entries_.push_back({++last_id_, std::move(listener)});
        return last_id_;
    }
    void unsubscribe(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void fire(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;  // listeners may change the list
        for (const auto& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    Id last_id_ = 0;
};

}  // namespace engine
