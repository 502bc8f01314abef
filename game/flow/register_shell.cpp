/*
 * Adds ExitDialog to the same global registry as the flow scripts.
 */
#include "engine/script/reflection.hpp"
#include "game/flow/exit_dialog.hpp"

namespace game {

void register_shell_scripts() { engine::Registry::global().add<ExitDialog>(); }

}  // namespace game
