#pragma once
// The title screen's exit confirmation. The Back key calls the panel into
// view and disables the play and rate buttons behind it; its yes button
// quits the app, its no button sends the panel back out of view and enables
// those buttons again. The privacy button is never touched. With the pause
// panel's controls on, Back also sends the panel away again.
#include "engine/script/script.hpp"

namespace game {

class ExitDialog : public engine::Script {
public:
    static constexpr const char* class_name = "ExitDialog";
    static void reflect(engine::ClassBuilder<ExitDialog>& c) {
        c.method("BtnYes", &ExitDialog::BtnYes).method("BtnNo", &ExitDialog::BtnNo);
    }

private:
    void update() override;
    // Reached through the yes and no buttons' messages.
    void BtnYes();
    void BtnNo();

    void call_in();
    void move_panel_to(const engine::Vec3& world);
    void set_title_buttons_enabled(bool enabled);

    bool shown_ = false;
};

}  // namespace game
