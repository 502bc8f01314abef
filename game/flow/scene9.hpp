#pragma once
// The final screen: the cake the child decorated, carried over from the
// decoration stage as the root object "trey", is put in its place; after 5 s
// the panel with the home, replay and rate buttons drops in with a cheer.
// Leaving by home or replay removes the cake, so the next round carries a
// new one.
//
// The screen also works without a carried cake (started on its own): the
// panel still comes in, and nothing is missing when the player leaves.
#include "engine/script/script.hpp"

namespace game {

class Scene9 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene9";
    static void reflect(engine::ClassBuilder<Scene9>& c);

    void movebtn();
    void homebtn();
    void reloadbtn();
    void rateUS();

    // --- set in the scene ---
    // The panel that holds the three buttons, out of view at start.
    engine::Ref<engine::GameObject> buttons;

private:
    void start() override;
    void place_cake(engine::GameObject& cake);
    void leave_for(int scene);
};

}  // namespace game
