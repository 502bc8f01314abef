#pragma once
// Timed sequences: C++20 coroutines driven by the engine's scheduler.
//
//     Sequence Scene3::leave() {
//         co_await wait_seconds(1);
//         co_await wait_seconds(2);
//         load_scene(4);
//     }
//
// A sequence can wait game seconds, real seconds or one frame, and can await
// another Sequence, which then runs inside it. It starts at once when handed
// to the scheduler and runs until its first wait in that same call.
//
// Control passes between a sequence and the one it awaits through the
// scheduler: starting or ending a nested sequence names the next coroutine
// to run and suspends, and the scheduler resumes it. (Handing a coroutine
// handle back from await_suspend would need tail calls, which WebAssembly
// in older browsers does not have.)
#include "engine/script/coroutine.hpp"
#include <cstdint>
#include <exception>
#include <string>

namespace engine {

enum class WaitKind { None, Frame, GameSeconds, RealSeconds };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

class Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        promise_type* root = this;
        Handle leaf;                        // root only: the innermost running coroutine
        coro::coroutine_handle<> parent;    // the sequence that awaits this one
        WaitRequest wait;                   // root only: what the leaf waits for
        bool handed_on = false;             // root only: the leaf changed without waiting
        std::exception_ptr error;           // root only

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { root->error = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence runs it as a part of the awaiting one.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        auto* root = h.promise().root;
        root->leaf = h;
        root->wait = request;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait_seconds(double game_seconds) { return {{WaitKind::GameSeconds, game_seconds}}; }
inline WaitAwaiter wait_real_seconds(double real_seconds) { return {{WaitKind::RealSeconds, real_seconds}}; }
inline WaitAwaiter next_frame() { return {{WaitKind::Frame, 0}}; }

}  // namespace engine
