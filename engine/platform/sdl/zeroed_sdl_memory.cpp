#include "engine/platform/sdl/zeroed_sdl_memory.hpp"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace engine::sdl {

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)

namespace {

void* zeroed_malloc(std::size_t size) { return std::calloc(1, size ? size : 1); }

// Grows like realloc, with every byte past the old block's end zero.
void* zeroed_realloc(void* block, std::size_t size) {
    const std::size_t old_size = block ? malloc_usable_size(block) : 0;
    void* grown = std::realloc(block, size);
    if (!grown) return nullptr;
    if (const std::size_t new_size = malloc_usable_size(grown); new_size > old_size)
        std::memset(static_cast<char*>(grown) + old_size, 0, new_size - old_size);
    return grown;
}

}  // namespace

void zero_sdl_allocations() { SDL_SetMemoryFunctions(zeroed_malloc, std::calloc, zeroed_realloc, std::free); }

#else

// Elsewhere the C library may not tell a block's size; SDL keeps its own.
void zero_sdl_allocations() {}

#endif

}  // namespace engine::sdl
