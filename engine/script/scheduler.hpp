#pragma once
// Delayed calls and timed sequences. Both belong to a component and go by
// the clock of its object (engine/core/clock.hpp): a held clock holds them.
// They end when the component or its object is destroyed, and sequences also
// end when the object stops being live. A wait that ends inside a frame hands
// its unused time on, so back-to-back waits add up exactly.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/script/sequence.hpp"

namespace engine {

class Component;
class Engine;
class GameObject;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void call_later(Component& owner, std::string method, double delay);
    // Runs the sequence up to its first wait right away.
    void start(Component& owner, Sequence sequence, std::string name);

    // The sequences-and-delayed-calls phase of a frame.
    void run_due();
    // Drops everything whose owner or object is gone; frees finished work.
    void sweep();
    void stop_sequences_of(const GameObject& object);
    void stop_sequences_of(const Component& owner);
    void cancel_delayed_calls_of(const Component& owner);

    std::size_t running_sequences() const;
    std::size_t pending_calls() const;

private:
    // The clock a due time was set on. An owner moved to the other clock
    // keeps the time it had left.
    struct DueOn {
        Clock clock = Clock::Stage;
        double due = 0;
        double carry = -1;  // due time of the last finished wait, handed on
    };
    struct Task {
        std::weak_ptr<Component> owner;
        Sequence::Handle root;
        std::string name;
        DueOn on;
        std::int64_t frame = 0;
        bool dead = false;
    };
    struct DelayedCall {
        std::weak_ptr<Component> owner;
        std::string method;
        DueOn on;
        bool dead = false;
    };

    void resume(Task& task);
    void arm(Task& task);
    bool owner_alive(const std::weak_ptr<Component>& owner) const;
    // Follows the owner's clock; false while that clock is held.
    bool clock_runs(DueOn& on, const Component& owner) const;
    bool due(const DueOn& on) const;

    Engine& engine_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<DelayedCall> calls_;
    Task* running_ = nullptr;
};

}  // namespace engine
