#pragma once
// A scrolling panel whose items are buttons: a finger that lands on an item
// takes the item's press, so the panel's own drag calls never come. This
// watches such a press from the panel's side. While the finger stays within
// a small distance of where it landed (along the panel's y) the item keeps
// its press and lifting picks it; once the finger has moved further, the
// item's press is called off (lifting picks nothing) and from then on every
// frame of the press scrolls the panel.
#include "engine/scene/ref.hpp"
#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"

namespace game {

class SpriteButton;

class ScrollFromItem {
public:
    // How far, in world units along y, a finger may wander on an item and still pick it.
    static constexpr float slop = 0.25f;

    // Called on every frame of the panel. True on each frame the finger
    // scrolls the panel; `drag` then holds the grab to scroll by.
    bool scrolls(const engine::Script& panel, DragCore& drag);

private:
    // The button of the panel's item under the press that starts this frame, if any.
    static engine::Ref<SpriteButton> item_pressed(const engine::Script& panel);

    engine::Ref<SpriteButton> item_;
    float landed_y_ = 0;
    bool scrolling_ = false;
};

}  // namespace game
