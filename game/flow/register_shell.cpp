#include "engine/script/reflection.hpp"

namespace game {

void register_shell_scripts() {}

}  // namespace game
