#pragma once
// Telling whether a GL renderer would draw in software. With no graphics
// card, Mesa draws GL on the processor (llvmpipe, softpipe): SDL's GL
// renderer then costs more than a core and about 90 MB more than SDL's own
// software renderer, for the same picture. The window uses the software
// renderer instead, unless the player asks for the graphics driver (--gpu).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

// Before any GL is loaded: why GL would draw in software here, or nothing
// when a graphics card may be there. The environment can ask Mesa for
// software drawing (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER), and a Linux
// desktop without a device under /dev/dri (nor an NVIDIA one) has no card.
using Getenv = std::function<const char*(const char*)>;
std::optional<std::string> software_gl_expected(const Getenv& getenv, const std::string& dev = "/dev");

// Whether a GL_RENDERER string names a software rasteriser.
bool is_software_gl_renderer(std::string_view renderer);

// The GL_RENDERER string of the current GL context (an SDL GL renderer's,
// right after it is made), or nothing without one.
std::optional<std::string> current_gl_renderer();

}  // namespace engine::sdl
