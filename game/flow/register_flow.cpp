#include "engine/script/reflection.hpp"

namespace game {

void register_flow_scripts() {}

}  // namespace game
