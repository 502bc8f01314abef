#include "engine/platform/sdl/sdl_platform.hpp"

#include <cstdio>

#include <SDL2/SDL.h>

#include "engine/assets/settings_file.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// A new tab that cannot reach back into the game's page (SDL's own opening
// leaves the opened page a handle on this one).
EM_JS(void, open_in_new_tab, (const char* address), { window.open(UTF8ToString(address), "_blank", "noopener,noreferrer"); });
}  // namespace
#endif

namespace engine::sdl {

void SdlPlatform::open_url(const std::string& address) {
    if (!is_web_address(address)) {
        std::fprintf(stderr, "choco-cake: not opening \"%s\": only http:// and https:// addresses are opened\n", address.c_str());
        return;
    }
#ifdef __EMSCRIPTEN__
    open_in_new_tab(address.c_str());
#else
    if (SDL_OpenURL(address.c_str()) != 0)
        std::fprintf(stderr, "choco-cake: the browser could not open %s: %s\n", address.c_str(), SDL_GetError());
#endif
}

void SdlPlatform::set_cursor_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace engine::sdl
