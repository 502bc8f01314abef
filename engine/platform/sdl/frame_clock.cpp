#include "engine/platform/sdl/frame_clock.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL2/SDL.h>

namespace engine::sdl {

FrameClock::FrameClock()
    : start_(SDL_GetPerformanceCounter()),
      last_(start_),
      ticks_per_second_(double(SDL_GetPerformanceFrequency())),
      next_deadline_(frame_seconds) {}

double FrameClock::now() const { return double(SDL_GetPerformanceCounter() - start_) / ticks_per_second_; }

double FrameClock::end_frame() {
    // The whole wait is slept, never spun. Waking a little late costs
    // nothing: the next deadline is counted from this one, not from the
    // wake-up, so the frames keep their pace.
    if (const double left = next_deadline_ - now(); !paced_by_display_ && left > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    const double at = now();
    // A late frame moves the deadlines on instead of rushing to catch up.
    next_deadline_ = std::max(next_deadline_ + frame_seconds, at + frame_seconds * 0.5);
    const std::uint64_t ticks = SDL_GetPerformanceCounter();
    const double elapsed = double(ticks - last_) / ticks_per_second_;
    last_ = ticks;
    return std::min(elapsed, longest_frame);
}

}  // namespace engine::sdl
