#pragma once
// The libraries under SDL write to the terminal on their own: ALSA prints
// eight "ALSA lib ..." lines when there is no sound card, libwayland one
// about XDG_RUNTIME_DIR when there is no desktop session, and SDL its own
// log. None of it tells a player anything the game does not say itself, once
// and in its own words ("the game runs silent", "there is no display"), so
// their messages are switched off before SDL starts.
namespace engine::sdl {

// Call once, before SDL_Init. SDL's own log keeps only critical messages.
void quiet_library_noise();

}  // namespace engine::sdl
