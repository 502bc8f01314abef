#pragma once
// SDL_image's SVG rasteriser reads memory past what it has filled in when
// it draws dashed strokes, in arrays it grows with SDL_realloc. What it reads
// there is whatever the heap last held, so the same picture came out with
// stray lines across it now and then, most often while other threads were
// allocating. Handing SDL an allocator whose new memory is always zero makes
// every raster the one a fresh process draws.
namespace engine::sdl {

// Safe to call before any thread uses SDL; memory SDL allocated before
// stays valid (the same C library allocator underneath).
void zero_sdl_allocations();

}  // namespace engine::sdl
