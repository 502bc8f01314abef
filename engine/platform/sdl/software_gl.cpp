/*
 * Judges from the environment, the device files or a live GL context whether GL would draw on the
 * processor. software_gl_expected needs no GL and stops at the first reason it finds, environment
 * before devices. current_gl_renderer needs a context already made; its answer suits
 * is_software_gl_renderer, the test GALLIUM_DRIVER also gets.
 */
#include "engine/platform/sdl/software_gl.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <SDL2/SDL.h>

namespace engine::sdl {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Null and empty count as off, as do 0, false and no in upper or lower case; other values, even
// "off", count as on.
bool set_and_true(const char* value) {
    if (!value || !*value) return false;
    const std::string v = lower(value);
    return v != "0" && v != "false" && v != "no";
}

#if defined(__linux__) && !defined(__ANDROID__)
// A graphics card shows as a DRM node (/dev/dri/card0, renderD128) or, with
// NVIDIA's own driver, /dev/nvidia0.
bool has_graphics_device(const std::string& dev) {
    // Given the error code, opening a missing dri folder yields an end iterator instead of
    // throwing, so the loop is skipped and the answer is false.
    std::error_code error;
    if (std::filesystem::exists(dev + "/nvidia0", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(dev + "/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}
#endif

}  // namespace

std::optional<std::string> software_gl_expected(const Getenv& getenv, const std::string& dev) {
    if (set_and_true(getenv("LIBGL_ALWAYS_SOFTWARE"))) return "LIBGL_ALWAYS_SOFTWARE is set";
    if (const char* gallium = getenv("GALLIUM_DRIVER"); gallium && is_software_gl_renderer(gallium))
        return std::string("GALLIUM_DRIVER is ") + gallium;
#if defined(__linux__) && !defined(__ANDROID__)
    if (!has_graphics_device(dev)) return "no graphics card was found";
#else
    (void)dev;
#endif
    return std::nullopt;
}

bool is_software_gl_renderer(std::string_view renderer) {
    const std::string r = lower(renderer);
    // Looked for anywhere in the lowered string, so "llvmpipe (LLVM 15)" matches; a name added
    // here must be in lower case.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic", "swr"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

std::optional<std::string> current_gl_renderer() {
    if (!SDL_GL_GetCurrentContext()) return std::nullopt;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;  // GL_RENDERER
    // Looked up at run time, so nothing here links against a GL library.
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return std::nullopt;
    const unsigned char* name = get_string(gl_renderer);
    if (!name) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(name));
}

}  // namespace engine::sdl
