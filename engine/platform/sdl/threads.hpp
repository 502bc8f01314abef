#pragma once
// Whether the backend may start threads of its own. A browser build without
// them does the same work on the main thread instead.
namespace engine::sdl {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threads_available = false;
#else
constexpr bool threads_available = true;
#endif

}  // namespace engine::sdl
