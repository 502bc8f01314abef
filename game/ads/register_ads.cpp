#include "engine/script/reflection.hpp"

namespace game {

void register_ad_scripts() {}

}  // namespace game
