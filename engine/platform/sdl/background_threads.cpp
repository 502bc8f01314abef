#include "engine/platform/sdl/background_threads.hpp"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine::sdl {

unsigned usable_cores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return unsigned(std::max(1, CPU_COUNT(&allowed)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

void run_behind_the_frames() {
#if defined(__linux__)
    // On Linux a priority set for the calling thread's id is that thread's alone.
    constexpr int behind = 10;
    setpriority(PRIO_PROCESS, id_t(gettid()), behind);
#endif
}

}  // namespace engine::sdl
