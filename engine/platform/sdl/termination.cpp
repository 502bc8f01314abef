/*
 * Turns termination signals into a flag for the game to poll, with an alarm as the backstop. The
 * first signal sets the flag and starts the alarm; a second, or the alarm running out, ends the
 * process.
 */
#include "engine/platform/sdl/termination.hpp"

#include <atomic>
#include <csignal>

#include <SDL2/SDL.h>
#include <unistd.h>

namespace engine::sdl {

namespace {

constexpr unsigned grace_seconds = 3;

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read from a signal handler");

// The game did not end in time: end the process as SIGTERM would have.
extern "C" void end_now(int) { ::_exit(128 + SIGTERM); }

extern "C" void ask_to_end(int signal) {
    if (requested.exchange(true)) end_now(signal);  // asked twice: at once
    ::alarm(grace_seconds);
}

}  // namespace

void end_on_termination_signals() {
#if !defined(__EMSCRIPTEN__)
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction on_request {};
    on_request.sa_handler = ask_to_end;
    sigemptyset(&on_request.sa_mask);
    sigaction(SIGTERM, &on_request, nullptr);
    sigaction(SIGINT, &on_request, nullptr);
    struct sigaction on_timeout {};
    // _exit may be called from a signal handler and skips destructors and atexit work; the status
    // is 128 + 15 = 143.
    on_timeout.sa_handler = end_now;
    sigemptyset(&on_timeout.sa_mask);
    sigaction(SIGALRM, &on_timeout, nullptr);
#endif
}

bool termination_requested() { return requested.load(); }

}  // namespace engine::sdl
