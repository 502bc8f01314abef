#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

const Touch* Input::find_touch(int finger_id) const {
    for (const auto& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

bool Input::in_picture(Vec2 screen) const {
    return screen.x >= 0 && screen.x <= picture_size.x && screen.y >= 0 && screen.y <= picture_size.y;
}

void Input::feed_mouse_button(bool down) {
    if (down == pending_held_) return;
    pending_held_ = down;
    if (down) {
        pending_down_ = true;
        pending_press_outside_ = !in_picture(pending_mouse_position_);
    } else {
        pending_up_ = true;
    }
}

void Input::feed_back_key(bool held) {
    if (held && !back_held_pending_) back_pressed_pending_ = true;
    back_held_pending_ = held;
}

void Input::feed_touch_began(int finger_id, Vec2 position) {
    RawTouch touch{finger_id, position};
    touch.outside = !in_picture(position);
    raw_touches_.push_back(touch);
}

void Input::feed_touch_moved(int finger_id, Vec2 position) {
    for (auto& t : raw_touches_)
        if (t.finger_id == finger_id && !t.ended) {
            t.moved = t.moved || !(t.position == position);
            t.position = position;
        }
}

void Input::feed_touch_ended(int finger_id, bool canceled) {
    for (auto& t : raw_touches_)
        if (t.finger_id == finger_id && !t.ended) {
            t.ended = true;
            t.canceled = canceled;
        }
}

// A press that began outside the picture is hidden from its press to its
// release. Between two frames the pointer may have been let go and pressed
// again, or pressed and let go: the release is hidden when the press it
// ends was.
void Input::latch_mouse() {
    const bool earlier_hidden = ignoring_press_;
    if (pending_down_) ignoring_press_ = pending_press_outside_;
    const bool release_ends_new_press = pending_down_ && !pending_held_;
    const bool release_hidden = release_ends_new_press ? ignoring_press_ : earlier_hidden;
    mouse_position_ = pending_mouse_position_;
    mouse_down_ = pending_down_ && !ignoring_press_;
    mouse_up_ = pending_up_ && !release_hidden;
    mouse_held_ = pending_held_ && !ignoring_press_;
    if (!pending_held_) ignoring_press_ = false;
    pending_down_ = pending_up_ = false;
}

void Input::begin_frame() {
    latch_mouse();
    back_held_ = back_held_pending_;
    back_pressed_ = std::exchange(back_pressed_pending_, false);

    // A touch that begins and ends between two frames is still reported as
    // Began in one frame and Ended in the next.
    touches_.clear();
    for (auto& t : raw_touches_) {
        if (t.outside) continue;
        TouchPhase phase;
        if (t.began_unseen) {
            phase = TouchPhase::Began;
            t.began_unseen = false;
        } else if (t.ended) {
            phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            phase = t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        t.moved = false;
        touches_.push_back({t.finger_id, phase, t.position});
    }
}

void Input::end_frame() {
    // Touches reported as ended this frame are gone from the next one.
    std::erase_if(raw_touches_, [this](const RawTouch& t) {
        if (!t.ended) return false;
        if (t.outside) return true;
        const Touch* shown = find_touch(t.finger_id);
        return shown && (shown->phase == TouchPhase::Ended || shown->phase == TouchPhase::Canceled);
    });
}

}  // namespace engine
