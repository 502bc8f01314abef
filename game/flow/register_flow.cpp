/*
 * Hands the flow's script classes, from the title and the panels to the hints and three of the
 * scenes, to the one global registry. A new flow script needs its include and its own line here;
 * ExitDialog is added separately by register_shell_scripts.
 */
#include "engine/script/reflection.hpp"
#include "game/flow/drag_goal.hpp"
#include "game/flow/drag_hint.hpp"
#include "game/flow/guide_hints.hpp"
#include "game/flow/main_menu.hpp"
#include "game/flow/parental_gate.hpp"
#include "game/flow/pause_menu.hpp"
#include "game/flow/scene1.hpp"
#include "game/flow/scene2.hpp"
#include "game/flow/scene9.hpp"
#include "game/flow/sound_switch.hpp"

namespace game {

void register_flow_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<DragGoal>();
    registry.add<DragHint>();
    registry.add<GuideHints>();
    registry.add<MainMenu>();
    registry.add<ParentalGate>();
    registry.add<PauseMenu>();
    registry.add<SoundSwitch>();
    registry.add<Scene1>();
    registry.add<Scene2>();
    registry.add<Scene9>();
}

}  // namespace game
