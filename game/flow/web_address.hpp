#pragma once
// Addresses that leave the game (the store page, the privacy policy) live in
// the settings; every button that opens one goes through here.
#include <string>

#include "engine/engine.hpp"

namespace game {

// Hands the address stored under the settings key to the system browser.
// An empty setting is logged instead of handing the browser nothing.
void open_web_address(engine::Engine& e, const std::string& setting);

}  // namespace game
