#pragma once
// Ending the game when the system asks it to (SIGTERM at shutdown or from a
// task manager, SIGINT from a terminal). The game is asked to end as if its
// window were closed; should it not get there within a grace period (a wait
// that never returns), the process ends anyway, with the status a plain
// SIGTERM gives, so that a stop request always stops it.
namespace engine::sdl {

// Installs the handlers. Call before SDL_Init, which then leaves its own
// (that only queue a quit event) out.
void end_on_termination_signals();
// True once a termination signal has come.
bool termination_requested();

}  // namespace engine::sdl
