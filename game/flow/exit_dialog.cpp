#include "game/flow/exit_dialog.hpp"

#include "game/flow/game_manager.hpp"
#include "game/flow/parental_gate.hpp"
#include "game/flow/shell_controls.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

namespace {
const engine::Vec3 shown_at{0, 0, 0};
const engine::Vec3 hidden_at{10, 0, 0};
}  // namespace

// While a grown-up's check shows, the key is the check's. With the pause
// panel's controls a press of Back (however short) calls the panel in and
// the next one sends it away, as no does. Without them the panel is called
// in on every frame the key is held; the repeated move request is the same
// as the running one, so the panel simply carries on into place.
void ExitDialog::update() {
    if (ParentalGate::showing(engine())) return;
    if (!pause_panel_on(engine())) {
        if (input().back_key()) call_in();
        return;
    }
    if (!input().take_back_key_press()) return;
    if (shown_) BtnNo();
    else call_in();
}

void ExitDialog::call_in() {
    shown_ = true;
    move_panel_to(shown_at);
    GameManager::Instance().b_ExitDialogEnable = true;
    set_title_buttons_enabled(false);
}

void ExitDialog::BtnYes() { engine().quit(); }

void ExitDialog::BtnNo() {
    shown_ = false;
    GameManager::Instance().b_ExitDialogEnable = false;
    set_title_buttons_enabled(true);
    move_panel_to(hidden_at);
}

void ExitDialog::move_panel_to(const engine::Vec3& world) {
    engine::tween::move_to(game_object(), {.position = world, .time = 0.3, .ease = engine::Ease::EaseOutQuad});
}

void ExitDialog::set_title_buttons_enabled(bool enabled) {
    find("btnPlay").get<SpriteButton>().set_enabled(enabled);
    find("btnRateUs").get<SpriteButton>().set_enabled(enabled);
}

}  // namespace game
