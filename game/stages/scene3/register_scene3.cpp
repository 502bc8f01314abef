#include "engine/script/reflection.hpp"

namespace game {

void register_scene3_scripts() {}

}  // namespace game
