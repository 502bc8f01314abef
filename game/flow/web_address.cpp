#include "game/flow/web_address.hpp"

namespace game {

void open_web_address(engine::Engine& e, const std::string& setting) {
    const std::string address = e.settings().text(setting);
    if (address.empty()) {
        e.log_error("no web address in the setting \"" + setting + "\"");
        return;
    }
    e.open_url(address);
}

}  // namespace game
