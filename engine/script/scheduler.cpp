/*
 * Keeps a list of delayed calls and a list of coroutine sequences, and moves both forward in
 * run_due(). start() runs a sequence to its first wait through resume(), arm() turns that wait
 * into a due time, and run_due() resumes it once that time has come. Work that ends, fails or
 * loses its owner is only marked dead; sweep() later erases it and frees the coroutine. So a
 * running method or sequence can start, stop or cancel work while the lists are being walked.
 */
#include "engine/script/scheduler.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
}

bool Scheduler::owner_alive(const std::weak_ptr<Component>& owner) const {
    auto c = owner.lock();
    return c && !c->destroyed() && !c->game_object().destroyed();
}

void Scheduler::call_later(Component& owner, std::string method, double delay) {
    const Clock clock = owner.game_object().clock();
    calls_.push_back({owner.weak_from_this(), std::move(method), {clock, engine_.time(clock) + delay}});
}

bool Scheduler::clock_runs(DueOn& on, const Component& owner) const {
    const Clock now = owner.game_object().clock();
    if (now != on.clock) {
        // Moving the due time by the difference between the clocks keeps the time left: due at 12
        // with the old clock at 10 and the new one at 100 becomes 102, still 2 seconds away.
        const double shift = engine_.time(now) - engine_.time(on.clock);
        on.due += shift;
        if (on.carry >= 0) on.carry += shift;
        on.clock = now;
    }
    return engine_.clock_running(now);
}

// The tolerance keeps rounding in summed times from delaying by a frame what is due right now.
bool Scheduler::due(const DueOn& on) const { return engine_.time(on.clock) + 1e-9 >= on.due; }

void Scheduler::start(Component& owner, Sequence sequence, std::string name) {
    auto task = std::make_unique<Task>();
    task->owner = owner.weak_from_this();
    task->on.clock = owner.game_object().clock();
    task->root = sequence.release();
    task->root.promise().leaf = task->root;
    task->name = std::move(name);
    Task& t = *task;
    // Listed before it runs, so that a stop call made in its own first part finds it. The Task is
    // on the heap, so t stays valid if that part starts more sequences and tasks_ grows.
    tasks_.push_back(std::move(task));
    resume(t);
}

void Scheduler::resume(Task& task) {
    // Resumes nest when a sequence starts another one, so the outer task is put back afterwards.
    Task* outer = running_;
    running_ = &task;
    auto& root = task.root.promise();
    root.wait = {};
    // Runs until the leaf waits, fails or the whole sequence ends; starting
    // or ending a nested sequence only names the next leaf.
    do {
        root.handed_on = false;
        root.leaf.resume();
    } while (root.handed_on);
    running_ = outer;
    // A std::exception from the body ends this sequence alone and is reported under the task's
    // name.
    if (root.error) {
        try {
            std::rethrow_exception(root.error);
        } catch (const std::exception& e) {
            engine_.report_fault(task.name, e.what());
        }
        task.dead = true;
    } else if (task.root.done()) {
        task.dead = true;
    } else {
        arm(task);
    }
}

// Turns the leaf's wait request into a due time. Game waits that follow one
// another start where the previous one was due, not where it was noticed.
void Scheduler::arm(Task& task) {
    const WaitRequest& w = task.root.promise().wait;
    task.frame = engine_.frame();  // every wait lasts at least until the next frame
    DueOn& on = task.on;
    switch (w.kind) {
        case WaitKind::GameSeconds:
            // A 0.5 second wait due at 10.5 but noticed at 10.52 leaves carry at 10.5, so the next
            // 0.5 second wait is due at 11.0, not 11.02.
            on.due = (on.carry >= 0 ? on.carry : engine_.time(on.clock)) + w.seconds;
            break;
        case WaitKind::RealSeconds:
            on.due = engine_.real_time() + w.seconds;
            on.carry = -1;
            break;
        case WaitKind::Frame:
        case WaitKind::None:
            on.carry = -1;
            break;
    }
}

void Scheduler::run_due() {
    // Delayed calls first, in the order they were made.
    const std::size_t call_count = calls_.size();
    // Calls queued by the methods run here land past call_count and wait for the next run_due(),
    // even with no delay.
    for (std::size_t i = 0; i < call_count; ++i) {
        if (calls_[i].dead) continue;
        auto owner = calls_[i].owner.lock();
        if (!owner || owner->destroyed() || owner->game_object().destroyed()) {
            calls_[i].dead = true;
            continue;
        }
        if (!clock_runs(calls_[i].on, *owner) || !due(calls_[i].on)) continue;
        calls_[i].dead = true;
        // Copied because the method may queue more calls, and a growing calls_ would move its
        // strings.
        const std::string method = calls_[i].method;
        if (!engine_.call_method(*owner, method))
            engine_.log_error("delayed call \"" + method + "\" has no method on " + owner->type_name());
    }

    const std::size_t task_count = tasks_.size();
    for (std::size_t i = 0; i < task_count; ++i) {
        Task& t = *tasks_[i];
        if (t.dead) continue;
        auto owner = t.owner.lock();
        if (!owner || owner->destroyed() || owner->game_object().destroyed()) {
            t.dead = true;
            continue;
        }
        // arm() stamped the frame, so a sequence started by a delayed call above is not resumed
        // again in the same frame.
        if (engine_.frame() <= t.frame || !clock_runs(t.on, *owner)) continue;
        const WaitRequest& w = t.root.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::GameSeconds:
                ready = due(t.on);
                if (ready) t.on.carry = t.on.due;
                break;
            case WaitKind::RealSeconds: ready = engine_.real_time() + 1e-9 >= t.on.due; break;
            case WaitKind::Frame:
            case WaitKind::None: ready = true; break;
        }
        if (ready) resume(t);
    }
}

void Scheduler::sweep() {
    for (auto& c : calls_)
        if (!c.dead && !owner_alive(c.owner)) c.dead = true;
    std::erase_if(calls_, [](const DelayedCall& c) { return c.dead; });
    for (auto& t : tasks_)
        if (!t->dead && !owner_alive(t->owner)) t->dead = true;
    std::erase_if(tasks_, [this](const std::unique_ptr<Task>& t) {
        // A coroutine must not be destroyed while it is executing, so the running task is left for
        // a later sweep.
        if (!t->dead || t.get() == running_) return false;
        t->root.destroy();
        return true;
    });
}

void Scheduler::stop_sequences_of(const GameObject& object) {
    for (auto& t : tasks_) {
        auto c = t->owner.lock();
        // A sequence that stops itself this way runs on to its next wait and is not resumed after
        // it.
        if (!c || &c->game_object() == &object) t->dead = true;
    }
}

void Scheduler::stop_sequences_of(const Component& owner) {
    for (auto& t : tasks_) {
        auto c = t->owner.lock();
        if (!c || c.get() == &owner) t->dead = true;
    }
}

void Scheduler::cancel_delayed_calls_of(const Component& owner) {
    for (auto& c : calls_) {
        auto o = c.owner.lock();
        if (!o || o.get() == &owner) c.dead = true;
    }
}

std::size_t Scheduler::running_sequences() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dead; }));
}

std::size_t Scheduler::pending_calls() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c.dead; }));
}

}  // namespace engine
