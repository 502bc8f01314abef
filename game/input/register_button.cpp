/*
 * Makes the sprite button and the early-press wobble known to the engine's global script registry.
 */
#include "engine/script/reflection.hpp"
#include "game/input/not_ready.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

void register_button_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<SpriteButton>();
    registry.add<NotReadyWobble>();
}

}  // namespace game
