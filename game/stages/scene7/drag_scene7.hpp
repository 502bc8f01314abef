#pragma once
// The creaming drag script, added to the cream knife "Creamknife" at each
// press of its sprite button. Besides following the finger it spreads the
// cream: every drag frame with the knife's origin inside the rectangle over
// the first placed layer shows "cream1" by one hundredth more, and once the
// second layer is placed (the sprite of "cream2" switched on) the rectangle
// over it shows "cream2" the same way while the cream left in the bowl,
// "cream", goes. A layer that reaches opaque unlocks the next layer on the
// shelf and sends the guide arrow on to it. Each script on the knife adds its
// own step, so a second press spreads twice as fast.
#include "engine/media/sprite.hpp"
#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"

namespace game {

class DragScene7 : public engine::Script {
public:
    static constexpr const char* class_name = "DragScene7";
    static void reflect(engine::ClassBuilder<DragScene7>& c);

    DragCore::Listeners::Id subscribe(DragEvent event, DragCore::Listeners::Listener listener) {
        return drag_.subscribe(event, std::move(listener));
    }
    void unsubscribe(DragEvent event, DragCore::Listeners::Id id) { drag_.unsubscribe(event, id); }

private:
    DragCore drag_;

public:
    // The local position when the script started: where a release puts the object.
    engine::Vec3 POS{};

private:
    void start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    // Each takes the sprite of the layer it spreads, looked up once per drag frame.
    void spread_first_layer(engine::Sprite& cream1);
    void spread_second_layer(engine::Sprite& cream2);
    // The arrow goes to the shelf, where the next layer is now free to take.
    void layer_finished(const char* next_layer);
};

}  // namespace game
