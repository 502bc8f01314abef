// libFuzzer entry: any text handed to the scene loader either builds a scene
// or is rejected with a SceneError; it never crashes or throws anything else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/scene_loader.hpp"
#include "engine/engine.hpp"
#include "game/register.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (game::register_game_scripts(), true);
    (void)registered;
    engine::EngineConfig config;
    config.assets = CHOCO_ASSETS;
    engine::Engine e(config);
    try {
        engine::load_scene_text(e, std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const engine::SceneError&) {
    }
    return 0;
}
