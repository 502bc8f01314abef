#include "engine/script/reflection.hpp"

namespace game {

void register_effect_scripts() {}

}  // namespace game
