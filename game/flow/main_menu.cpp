/*
 * Sends the title falling and fills the picture frame once, when the scene starts; after that it
 * only answers the buttons, through the method names bound in reflect.
 */
#include "game/flow/main_menu.hpp"

#include "engine/media/sprite.hpp"
#include "game/flow/web_address.hpp"

namespace game {

void MainMenu::reflect(engine::ClassBuilder<MainMenu>& c) {
    c.field("title", &MainMenu::title)
        .method("PlayBtn", &MainMenu::PlayBtn)
        .method("rateUS", &MainMenu::rateUS)
        .method("Privacy", &MainMenu::Privacy);
    c.field("frame", &MainMenu::frame).field("photo", &MainMenu::photo).field("preview", &MainMenu::preview);
}

// The title falls to y = 0.9 and settles with an elastic overshoot.
void MainMenu::start() {
    engine::tween::move_to(*title, {.y = 0.9, .time = 1.0, .ease = engine::Ease::EaseOutElastic});
    // The frame may be unset, while the title must be there.
    if (frame) fill_frame();
}

void MainMenu::fill_frame() {
    if (!engine().settings().flag("keepsake", true)) {
        frame->set_active(false);
        return;
    }
    const auto kept = engine().platform().pictures().last_kept();
    // With nothing kept, photo and preview stay as the scene set them; only a picture that was
    // read back swaps the two.
    if (!kept) return;
    photo->get<engine::Sprite>().image = *kept;
    photo->set_active(true);
    preview->set_active(false);
}

void MainMenu::PlayBtn() { load_scene(1); }

void MainMenu::rateUS() { open_web_address(engine(), "store_url"); }

void MainMenu::Privacy() { open_web_address(engine(), "privacy_url"); }

}  // namespace game
