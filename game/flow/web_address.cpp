/*
 * Looks an address up by its settings key, then logs its absence, asks the parental gate or opens
 * it.
 */
#include "game/flow/web_address.hpp"

#include "game/flow/parental_gate.hpp"

namespace game {

void open_web_address(engine::Engine& e, const std::string& setting) {
    const std::string address = e.settings().text(setting);
    if (address.empty()) {
        e.log_error("no web address in the setting \"" + setting + "\"");
        return;
    }
    // A missing "parental_gate" key counts as true, so the gate is asked.
    if (e.settings().flag("parental_gate", true)) ParentalGate::ask(e, address);
    else e.open_url(address);
}

}  // namespace game
