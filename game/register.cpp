/*
 * Gathers the start-up calls: one function registers the engine's components and then each group
 * of game scripts, the other prepares a single engine.
 */
#include "game/register.hpp"

#include "engine/components.hpp"
#include "game/flow/scene_fade.hpp"
#include "game/flow/sound_switch.hpp"
#include "game/input/not_ready.hpp"

namespace game {

// These are declared here and not in a header, so each signature must match its definition or
// linking fails. A new group needs a declaration here and a call below.
void register_button_scripts();
void register_drag_scripts();
void register_flow_scripts();
void register_shell_scripts();
void register_scene3_scripts();
void register_scene4_scripts();
void register_scene5_scripts();
void register_scene6_scripts();
void register_scene7_scripts();
void register_scene8_scripts();
void register_effect_scripts();
void register_ad_scripts();

void register_game_scripts() {
    engine::register_engine_components();
    register_button_scripts();
    register_drag_scripts();
    register_flow_scripts();
    register_shell_scripts();
    register_scene3_scripts();
    register_scene4_scripts();
    register_scene5_scripts();
    register_scene6_scripts();
    register_scene7_scripts();
    register_scene8_scripts();
    register_effect_scripts();
    register_ad_scripts();
}

void set_up_engine(engine::Engine& e) {
    answer_presses_not_ready(e);
    scene_fade::fade_scenes_in(e);
    apply_sound_switches(e);
}

}  // namespace game
