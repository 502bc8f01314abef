#include "game/flow/pause_menu.hpp"

#include "game/effects/bg_sound_controller.hpp"
#include "game/flow/panel_parts.hpp"
#include "game/flow/parental_gate.hpp"
#include "game/flow/shell_controls.hpp"
#include "game/flow/sound_switch.hpp"

namespace game {

namespace {
constexpr const char* panel_name = "PausePanel";
constexpr int title_scene = 0;
// World units, from the panel's centre.
const engine::Vec2 panel_size{5.2f, 4.5f};
constexpr float resume_size = 1.9f, small_size = 1.05f;
const engine::Vec2 resume_at{0, 0.55f};
constexpr float bottom_row_y = -1.3f, bottom_row_spacing = 1.45f;

// The panel comes nearer the camera than the pause button under it.
constexpr float panel_nearer = 0.3f;

// What the round leaves alive across scene loads, the music's keeper aside.
void drop_carried_objects(engine::Engine& e) {
    for (const auto& o : e.objects())
        if (o->persistent() && !o->destroyed() && !o->try_get<BgSoundController>()) e.destroy(*o);
}
}  // namespace

void PauseMenu::awake() {
    if (!pause_panel_on(engine())) destroy(game_object());
}

bool PauseMenu::showing(const engine::Engine& e) { return e.find_active_or_null(panel_name) != nullptr; }

void PauseMenu::open() {
    if (panel_) return;
    // A child of the button, on its clock (the UI's), so that the panel
    // and the button's own script (Back) run on while the stage stands still.
    engine::GameObject* veil = object_before_camera(engine(), panel_name, "the pause panel on", &game_object(), panel_nearer);
    if (!veil) return;
    add_veil(*veil);

    engine::GameObject& panel = panel_part(engine(), "PauseBoard", *veil, {0, 0});
    add_picture(panel, "art/common/pause_panel.svg", panel_size);
    engine::GameObject& resume_button = panel_part(engine(), "PauseResume", panel, resume_at);
    add_picture(resume_button, "art/common/resume_button.svg", {resume_size, resume_size});
    add_button(resume_button, game_object(), "resume");
    engine::GameObject& home_button = panel_part(engine(), "PauseHome", panel, {-bottom_row_spacing, bottom_row_y});
    add_picture(home_button, "art/common/home_button.svg", {small_size, small_size});
    add_button(home_button, game_object(), "home");
    SoundSwitch::add(engine(), panel, SoundKind::effects, {0, bottom_row_y}, 1, small_size);
    SoundSwitch::add(engine(), panel, SoundKind::music, {bottom_row_spacing, bottom_row_y}, 1, small_size);

    panel_ = veil->ref();
    engine().pause_stage(true);
}

void PauseMenu::resume() {
    if (!panel_) return;
    destroy(*panel_);
    panel_ = {};
    engine().pause_stage(false);
}

void PauseMenu::home() {
    resume();
    drop_carried_objects(engine());
    load_scene(title_scene);
}

// With no panel open Back opens it; with it open Back resumes. A grown-up's
// check over the stage takes the key first.
void PauseMenu::update() {
    if (ParentalGate::showing(engine()) || !input().take_back_key_press()) return;
    if (panel_) resume();
    else open();
}

// The stage never stays paused without its panel.
void PauseMenu::on_destroy() {
    if (panel_) engine().pause_stage(false);
}

}  // namespace game
