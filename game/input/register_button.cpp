#include "engine/script/reflection.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

void register_button_scripts() { engine::Registry::global().add<SpriteButton>(); }

}  // namespace game
