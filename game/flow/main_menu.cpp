#include "game/flow/main_menu.hpp"

namespace game {

void MainMenu::reflect(engine::ClassBuilder<MainMenu>& c) {
    c.field("title", &MainMenu::title)
        .method("PlayBtn", &MainMenu::PlayBtn)
        .method("rateUS", &MainMenu::rateUS)
        .method("Privacy", &MainMenu::Privacy);
}

// The title falls to y = 0.9 and settles with an elastic overshoot.
void MainMenu::start() {
    engine::tween::move_to(*title, {{"y", 0.9}, {"time", 1.0}, {"easetype", "easeOutElastic"}});
}

void MainMenu::PlayBtn() { load_scene(1); }

void MainMenu::rateUS() { open_address("store_url"); }

void MainMenu::Privacy() { open_address("privacy_url"); }

// An empty address would only hand the browser nothing to open; say which
// setting is missing instead.
void MainMenu::open_address(const std::string& setting) const {
    const std::string address = engine().settings().text(setting);
    if (address.empty()) {
        engine().log_error("no web address in the setting \"" + setting + "\"");
        return;
    }
    engine().open_url(address);
}

}  // namespace game
