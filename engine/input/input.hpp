#pragma once
// This frame's pointer, touches and keys. Backends and tests feed raw
// changes between frames; the engine latches them at the start of a frame so
// that every handler of the frame sees the same state. Screen points are in
// pixels of the logical screen, origin at the bottom left, y up.
//
// Only the picture is touchable. A press or touch that starts outside the
// logical screen (in the bars around a 16:9 picture on a wider or taller
// window, say) is not reported at all, from its start to its end, so it
// reaches no object. One that starts inside is reported to its end wherever
// it goes, bars included, so a drag keeps following the finger.
#include <utility>
#include <vector>

#include "engine/core/picture.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

class Input {
public:
    // --- read by scripts ---
    bool mouse_button(int button) const { return button == 0 && mouse_held_; }
    bool mouse_button_down(int button) const { return button == 0 && mouse_down_; }
    bool mouse_button_up(int button) const { return button == 0 && mouse_up_; }
    Vec2 mouse_position() const { return mouse_position_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const Touch* find_touch(int finger_id) const;
    bool multi_touch_enabled() const { return multi_touch_; }
    // Held when this frame began (the old, level-triggered reading).
    bool back_key() const { return back_held_; }
    // Pressed since the last frame began, however briefly: a press and
    // release between two frames counts, as a touch does. One reader takes
    // it, so that one press closes one panel and does not go on to open
    // another in the same frame.
    bool back_key_pressed() const { return back_pressed_; }
    bool take_back_key_press() { return std::exchange(back_pressed_, false); }
    bool cursor_visible() const { return cursor_visible_; }
    void set_cursor_visible(bool visible) { cursor_visible_ = visible; }
    // Points outside the logical screen (engine/core/picture.hpp) are
    // outside the picture.
    bool in_picture(Vec2 screen) const;

    // --- fed by backends and tests, between frames ---
    void feed_mouse_position(Vec2 position) { pending_mouse_position_ = position; }
    // Pressed or let go at the last position fed.
    void feed_mouse_button(bool down);
    void feed_touch_began(int finger_id, Vec2 position);
    void feed_touch_moved(int finger_id, Vec2 position);
    void feed_touch_ended(int finger_id, bool canceled = false);
    void feed_back_key(bool held);
    void set_multi_touch(bool enabled) { multi_touch_ = enabled; }

    // --- called by the engine ---
    void begin_frame();
    void end_frame();

private:
    struct RawTouch {
        int finger_id;
        Vec2 position;
        bool began_unseen = true;  // not yet reported as Began
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool outside = false;  // began outside the picture: never reported
    };
    void latch_mouse();

    bool mouse_held_ = false, mouse_down_ = false, mouse_up_ = false;
    bool pending_down_ = false, pending_up_ = false, pending_held_ = false;
    bool pending_press_outside_ = false;  // the last press fed began outside the picture
    bool ignoring_press_ = false;         // the press held now began outside the picture
    Vec2 mouse_position_, pending_mouse_position_;
    std::vector<RawTouch> raw_touches_;
    std::vector<Touch> touches_;
    bool multi_touch_ = false;
    bool back_held_ = false, back_held_pending_ = false;
    bool back_pressed_ = false, back_pressed_pending_ = false;
    bool cursor_visible_ = true;
};

}  // namespace engine
