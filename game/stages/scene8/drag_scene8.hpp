#pragma once
// The drag script of the decoration stage, set in the scene on the leveler
// and on the three scrolling menu panels ("Dount", "SofaSelection",
// "BuntySelection").
//
// A panel scrolls up and down only, at x = -4, between 0 and its own upper
// bound, and stays where it was let go. A target outside that range leaves
// the panel where it is for that frame, so a fast finger stops it at its
// last place inside the range.
//
// The leveler follows the finger and snaps home when let go. Once the first
// menu button has been tapped (`Scene8::isSelected`), every drag call with
// its origin over the cake is one step of cross-fading the chosen sofa piece
// into its second look (its first child), and once that is done each further
// step hides the guide arrow.
#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"

namespace game {

class Scene8;

class DragScene8 : public engine::Script {
public:
    static constexpr const char* class_name = "DragScene8";
    static void reflect(engine::ClassBuilder<DragScene8>& c);

    DragCore::Listeners::Id subscribe(DragEvent event, DragCore::Listeners::Listener listener) {
        return drag_.subscribe(event, std::move(listener));
    }
    void unsubscribe(DragEvent event, DragCore::Listeners::Id id) { drag_.unsubscribe(event, id); }

private:
    DragCore drag_;

public:
    // The local position when the script started: where a release puts the object.
    engine::Vec3 POS{};
    // --- set in the scene ---
    engine::Ref<Scene8> s8;

private:
    void start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    // The panel's upper bound of y, or nothing when this object is no panel.
    std::optional<float> scroll_top() const;
    void scroll(float top);
    void level();
};

}  // namespace game
