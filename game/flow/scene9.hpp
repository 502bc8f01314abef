#pragma once
// The final screen: the cake the child decorated, carried over from the
// decoration stage as the root object "trey", is put in its place; after 5 s
// the panel with the home, replay and rate buttons drops in with a cheer.
// Leaving by home or replay removes the cake, so the next round carries a
// new one.
//
// The screen also works without a carried cake (started on its own): the
// panel still comes in, and nothing is missing when the player leaves.
//
// With the setting "keepsake" on, the panel also holds a camera button: a
// tap flashes the screen white with a shutter sound and keeps a picture of
// the cake on its stand over the screen's backdrop (no panel, no confetti),
// once per cake. Off, the camera button is not there.
#include "engine/script/script.hpp"

namespace game {

class Scene9 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene9";
    static void reflect(engine::ClassBuilder<Scene9>& c);

    // The kept picture: a square round the placed cake, its stand and what
    // stands on top, inside the backdrop, at a fixed size in pixels.
    struct PhotoView {
        float centre_x, centre_y, half_side;
        int pixels;
    };
    static constexpr PhotoView photo_view{-1.2f, -0.4f, 2.45f, 1024};

    void movebtn();
    void homebtn();
    void reloadbtn();
    void rateUS();
    void photo();

    // --- set in the scene ---
    // The panel that holds the three buttons, out of view at start.
    engine::Ref<engine::GameObject> buttons;
    // What the kept picture shows behind the cake.
    engine::Ref<engine::GameObject> backdrop;
    // The camera button with what holds it to the panel, hidden at start;
    // it comes in with the panel unless the setting "keepsake" is off.
    engine::Ref<engine::GameObject> camera;

private:
    void start() override;
    void place_cake(engine::GameObject& cake);
    void leave_for(int scene);

    bool photographed_ = false;  // this screen's cake has its picture
};

}  // namespace game
