#pragma once
// The real clock of a windowed game: a steady 60 frames a second. Waiting
// for the display's refresh paces the frames where the renderer can; the
// clock also sleeps out the rest of each 1/60 s itself, for renderers that
// do not wait (software drawing, some remote displays) and for displays
// faster than 60 Hz.
#include <cstdint>

namespace engine::sdl {

class FrameClock {
public:
    static constexpr double frame_seconds = 1.0 / 60.0;
    // A stall (a dragged window, a breakpoint) counts as at most this much
    // game time, so that nothing jumps across the screen afterwards.
    static constexpr double longest_frame = 0.1;

    FrameClock();
    // The display refreshes at about 60 Hz and presenting waits for it:
    // the clock then waits no more itself, so as not to miss a refresh.
    void set_paced_by_display(bool paced) { paced_by_display_ = paced; }
    // Seconds since the clock was made.
    double now() const;
    // Ends a frame: waits for the rest of its 1/60 s and returns the real
    // time since the previous call (capped at longest_frame).
    double end_frame();

private:
    std::uint64_t start_, last_;
    double ticks_per_second_;
    double next_deadline_;
    bool paced_by_display_ = false;
};

}  // namespace engine::sdl
