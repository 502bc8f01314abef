/*
 * Registers handlers that drop ALSA's and libwayland's messages, each only where its build macro
 * is defined, and raises SDL's log threshold in every build.
 */
#include "engine/platform/sdl/quiet_libraries.hpp"

#include <cstdarg>

#include <SDL2/SDL.h>

#ifdef CHOCO_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif
#ifdef CHOCO_QUIET_WAYLAND
#include <wayland-client-core.h>
#endif

namespace engine::sdl {

namespace {
#ifdef CHOCO_QUIET_ALSA
void ignore_alsa(const char*, int, const char*, int, const char*, ...) {}
#endif
#ifdef CHOCO_QUIET_WAYLAND
void ignore_wayland(const char*, va_list) {}
#endif
}  // namespace

void quiet_library_noise() {
#ifdef CHOCO_QUIET_ALSA
    snd_lib_error_set_handler(ignore_alsa);
#endif
#ifdef CHOCO_QUIET_WAYLAND
    wl_log_set_handler_client(ignore_wayland);
#endif
    // Applies to every SDL log category at once.
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
}

}  // namespace engine::sdl
