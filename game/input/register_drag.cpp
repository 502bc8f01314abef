#include "engine/script/reflection.hpp"

namespace game {

void register_drag_scripts() {}

}  // namespace game
