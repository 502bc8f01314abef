#include "engine/script/reflection.hpp"

namespace game {

void register_button_scripts() {}

}  // namespace game
