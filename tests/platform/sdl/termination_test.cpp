// A stop request from the system always ends the game: at once when its
// loop is running, after a grace period when the main thread is stuck.
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/sdl/termination.hpp"

namespace {

// Runs `body` in a child process that has the handlers, sends it SIGTERM
// once it is running, and gives its exit status, or -1 when it was still
// running 10 s later (then it is killed).
int status_after_sigterm(const std::function<void()>& body) {
    int ready[2];
    if (::pipe(ready) != 0) return -2;
    const pid_t child = ::fork();
    if (child == 0) {
        engine::sdl::end_on_termination_signals();
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        body();
        ::_exit(0);
    }
    char byte = 0;
    if (::read(ready[0], &byte, 1) != 1) return -2;
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(child, SIGTERM);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

TEST(Termination, SigtermEndsTheLoopAndEvenAMainThreadThatNeverWakes) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to signal under node";
#endif
    struct Case {
        const char* what;
        std::function<void()> body;
        int status;
    };
    const Case cases[] = {
        {"a running loop ends as when its window is closed",
         [] {
             while (!engine::sdl::termination_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
         },
         0},
        {"a main thread stuck in a wait ends after the grace period",
         [] {
             for (;;) ::pause();
         },
         128 + SIGTERM},
    };
    for (const Case& c : cases) EXPECT_EQ(status_after_sigterm(c.body), c.status) << c.what;
}

}  // namespace
