/*
 * Each frame `scrolls` starts a press, drops a finished one, or compares the drag target's y with
 * its value at landing. Past `slop` it cancels the button's press and grabs again for the caller
 * to scroll by. The members carry one press from frame to frame.
 */
#include "game/input/scroll_from_item.hpp"

#include <cmath>

#include "engine/media/camera.hpp"
#include "engine/physics/collider.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

namespace {
// The walk starts at the parent, so a hit on the panel's own collider is not an item.
bool is_inside(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::GameObject* o = object.parent(); o != nullptr; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}
}  // namespace

engine::Ref<SpriteButton> ScrollFromItem::item_pressed(const engine::Script& panel) {
    const engine::Ray ray = panel.main_camera().screen_point_to_ray(panel.input().mouse_position());
    const auto hit = panel.engine().physics().raycast(ray, 1e8f);
    if (!hit) return {};
    engine::GameObject& object = hit->collider->game_object();
    if (!is_inside(object, panel.game_object())) return {};
    return object.get_ref<SpriteButton>();
}

bool ScrollFromItem::scrolls(const engine::Script& panel, DragCore& drag) {
    const engine::Input& input = panel.input();
    if (input.mouse_button_down(0)) {
        scrolling_ = false;
        item_ = item_pressed(panel);
        if (item_) {
            drag.grab(panel);
            landed_y_ = drag.target(panel).y;
        }
        return false;
    }
    if (!item_ || !input.mouse_button(0)) {
        item_ = {};
        return false;
    }
    // The test is strict: landing at y 1, a target at 1.25 is still a tap. Once `scrolling_` is
    // set, moving back does not end the scroll.
    if (!scrolling_ && std::abs(drag.target(panel).y - landed_y_) > slop) {
        item_->cancel_press();
        // From here the panel moves with the finger, without a jump.
        drag.grab(panel);
        scrolling_ = true;
    }
    return scrolling_;
}

}  // namespace game
