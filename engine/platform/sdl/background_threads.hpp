#pragma once
// The threads that make pictures behind the frames: as many as the cores the
// game may run on (not every core of the machine when it is held to a few),
// each at a lower priority than the main thread, so that starting SDL,
// opening the window and drawing frames come first and the pictures take
// the time that is left over.
namespace engine::sdl {

// At least 1.
unsigned usable_cores();
// Called on a worker thread as it starts.
void run_behind_the_frames();

}  // namespace engine::sdl
