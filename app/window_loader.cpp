#include "app/window_loader.hpp"

#include <dlfcn.h>

#include <filesystem>

#include "engine/platform/sdl/system_folders.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* module_file = "choco-cake-window.so";

std::variant<const WindowModule*, std::string> load() {
    const auto folder = engine::sdl::program_folder();
    if (!folder) return std::string("the game's window module cannot be found: the binary's folder is not known");
    const fs::path installed = (*folder / CHOCO_WINDOW_MODULE_DIR / module_file).lexically_normal();
    fs::path path = installed;
    std::error_code error;
    if (!fs::exists(path, error) && fs::exists(*folder / module_file, error)) path = *folder / module_file;
    if (!fs::exists(path, error))
        return "the game's window module is missing: there is no " + installed.string() +
               "; reinstall the game (a headless run that takes no screenshot plays without it)";
    // Every symbol is bound now, so that a module that does not fit the
    // program is refused here rather than failing in the middle of a run.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return "the game's window module cannot be loaded: " + std::string(dlerror());
    using Entry = const WindowModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "choco_window_module"));
    if (!entry) return path.string() + " is not the game's window module";
    const WindowModule* module = entry();
    if (std::string(module->version) != CHOCO_VERSION)
        return path.string() + " is the window module of choco-cake " + module->version + ", not of this choco-cake " +
               CHOCO_VERSION + "; reinstall the game";
    return module;
}

}  // namespace

std::variant<const WindowModule*, std::string> window_module() {
    // Loaded once, and never unloaded: what it made may live until the exit.
    static const auto loaded = load();
    return loaded;
}

}  // namespace app
