#pragma once
// The title screen: the title artwork bounces into place, and the buttons
// start the game, open the store page for rating and open the privacy page.
//
// With the setting "keepsake" on, a small picture frame on the wall shows
// the last cake the player kept a picture of, or the preview's cake while
// there is none (or the kept copy does not read back whole). It is a
// picture only: it takes no press. Off, the frame is not there.
#include "engine/script/script.hpp"

namespace game {

class MainMenu : public engine::Script {
public:
    static constexpr const char* class_name = "MainMenu";
    static void reflect(engine::ClassBuilder<MainMenu>& c);

    void PlayBtn();
    void rateUS();
    void Privacy();

    engine::Ref<engine::GameObject> title;
    // The frame, the kept picture in it and the preview's cake in its place.
    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::GameObject> photo;
    engine::Ref<engine::GameObject> preview;

private:
    void start() override;
    void fill_frame();
};

}  // namespace game
