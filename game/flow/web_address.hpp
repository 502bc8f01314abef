#pragma once
// Addresses that leave the game (the store page, the privacy policy) live in
// the settings; every button that opens one goes through here.
#include <string>

#include "engine/engine.hpp"

namespace game {

// Hands the address stored under the settings key to the system browser,
// once a grown-up has passed the check of ParentalGate; with the setting
// "parental_gate" off it is handed over at once. An empty setting is logged
// instead of handing the browser nothing.
void open_web_address(engine::Engine& e, const std::string& setting);

}  // namespace game
