/*
 * Climbs two parent links and deactivates the object found there, or throws before changing
 * anything.
 */
#include "game/ads/overlay.hpp"

#include "engine/core/fault.hpp"

namespace game::overlay {

void hide_root_of(engine::GameObject& script_object) {
    engine::GameObject* panel = script_object.parent();
    engine::GameObject* root = panel ? panel->parent() : nullptr;
    // A missing panel ends here too, as root is then null.
    if (!root) throw engine::Fault("\"" + script_object.name() + "\" is not two levels below an overlay root");
    root->set_active(false);
}

}  // namespace game::overlay
