/*
 * SDL events come in through handle, which maps their positions to logical points and feeds them
 * to the engine's input. The slots in fingers_ tie SDL's finger ids to small ones from landing to
 * lifting, and mouse_finger_ marks the one that also acts as the mouse button. Releases and
 * motions are checked against this state, so after let_go clears it, leftovers of old presses are
 * dropped.
 */
#include "engine/platform/sdl/input_feeder.hpp"

#include <algorithm>

namespace engine::sdl {

Vec2 ScreenMap::from_window_point(float x, float y) const {
    // Window points are scaled to output pixels first: with 1280 points across 2560 pixels, x =
    // 640 becomes pixel 1280, which the viewport then maps to a logical point.
    return to_logical(viewport, x * output_width / window_width, y * output_height / window_height);
}

Vec2 ScreenMap::from_normalised(float x, float y) const { return to_logical(viewport, x * output_width, y * output_height); }

int InputFeeder::finger_id(SDL_FingerID sdl_id, bool allocate, bool in_picture) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] && fingers_[i]->sdl_id == sdl_id) return int(i);
    // Motion and lift events look a finger up without allocating, so one already let go gets -1
    // and stays ignored until it lands again.
    if (!allocate) return -1;
    // The lowest free id, as phones number fingers.
    auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    // The list grows only when every slot is taken: with 0, 1 and 2 down, lifting 1 gives the next
    // finger 1 again. The iterator is reassigned because inserting can move the storage.
    if (free == fingers_.end()) free = fingers_.insert(free, std::nullopt);
    *free = Finger{sdl_id, in_picture};
    return int(free - fingers_.begin());
}

void InputFeeder::release_finger(SDL_FingerID sdl_id) {
    const int id = finger_id(sdl_id, false);
    if (id >= 0) fingers_[std::size_t(id)].reset();
}

bool InputFeeder::handle(const SDL_Event& event, const ScreenMap& map) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            input_.feed_mouse_position(map.from_window_point(float(event.motion.x), float(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            // A release whose press was let go (or never fed) is not the game's.
            if (event.type == SDL_MOUSEBUTTONUP && !mouse_held_) return true;
            mouse_held_ = event.type == SDL_MOUSEBUTTONDOWN;
            input_.feed_mouse_position(map.from_window_point(float(event.button.x), float(event.button.y)));
            input_.feed_mouse_button(mouse_held_);
            return true;
        case SDL_FINGERDOWN: {
            input_.set_multi_touch(true);
            const Vec2 at = map.from_normalised(event.tfinger.x, event.tfinger.y);
            const bool in_picture = input_.in_picture(at);
            // This has to be worked out before finger_id stores the new finger, which would
            // otherwise find itself in the picture. If two fingers are down there and the first
            // lifts, a third landing does not become the pointer while the second stays.
            const bool first = in_picture && std::none_of(fingers_.begin(), fingers_.end(),
                                                          [](const auto& f) { return f && f->in_picture; });
            const int id = finger_id(event.tfinger.fingerId, true, in_picture);
            input_.feed_touch_began(id, at);
            if (first) {
                mouse_finger_ = id;
                input_.feed_mouse_position(at);
                input_.feed_mouse_button(true);
            }
            return true;
        }
        case SDL_FINGERMOTION: {
            const int id = finger_id(event.tfinger.fingerId, false);
            if (id < 0) return true;
            const Vec2 at = map.from_normalised(event.tfinger.x, event.tfinger.y);
            input_.feed_touch_moved(id, at);
            if (id == mouse_finger_) input_.feed_mouse_position(at);
            return true;
        }
        case SDL_FINGERUP: {
            const int id = finger_id(event.tfinger.fingerId, false);
            if (id < 0) return true;
            const Vec2 at = map.from_normalised(event.tfinger.x, event.tfinger.y);
            // The lift point is fed as a move first, so the touch ends where the finger left the
            // glass.
            input_.feed_touch_moved(id, at);
            input_.feed_touch_ended(id);
            release_finger(event.tfinger.fingerId);
            if (id == mouse_finger_) {
                input_.feed_mouse_position(at);
                input_.feed_mouse_button(false);
                // The id is free for reuse now, and a later finger given the same one must not
                // move the pointer.
                mouse_finger_ = -1;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode key = event.key.keysym.scancode;
            if (key != SDL_SCANCODE_ESCAPE && key != SDL_SCANCODE_AC_BACK) return false;
            // Auto-repeat of a held key is swallowed, so one hold feeds one press.
            if (!event.key.repeat) input_.feed_back_key(event.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

void InputFeeder::let_go() {
    for (std::size_t id = 0; id < fingers_.size(); ++id)
        if (fingers_[id]) {
            input_.feed_touch_ended(int(id), true);
            fingers_[id].reset();
        }
    // One release covers both the finger and the real mouse, since they share button 0.
    if (mouse_finger_ >= 0 || mouse_held_) input_.feed_mouse_button(false);
    mouse_finger_ = -1;
    mouse_held_ = false;
    input_.feed_back_key(false);
}

}  // namespace engine::sdl
