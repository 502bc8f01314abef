#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

const Touch* Input::find_touch(int finger_id) const {
    for (const auto& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

void Input::feed_mouse_button(bool down) {
    if (down == pending_held_) return;
    pending_held_ = down;
    (down ? pending_down_ : pending_up_) = true;
}

void Input::feed_touch_began(int finger_id, Vec2 position) {
    raw_touches_.push_back({finger_id, position});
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

void Input::begin_frame() {
    mouse_position_ = pending_mouse_position_;
    mouse_down_ = pending_down_;
    mouse_up_ = pending_up_;
    mouse_held_ = pending_held_;
    pending_down_ = pending_up_ = false;
    back_held_ = back_held_pending_;

    // A touch that begins and ends between two frames is still reported as
    // Began in one frame and Ended in the next.
    touches_.clear();
    for (auto& t : raw_touches_) {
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
        const Touch* shown = find_touch(t.finger_id);
        return t.ended && shown && (shown->phase == TouchPhase::Ended || shown->phase == TouchPhase::Canceled);
    });
}

}  // namespace engine
