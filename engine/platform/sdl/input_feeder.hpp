#pragma once
// Turns SDL's input events into the engine's input: mouse button 0 and the
// pointer, touches with small finger ids and their phases, and the Back key
// (Escape, or Android's Back). Positions go to the logical 1280x720 screen
// through the letterbox.
//
// A touch screen sends every touch twice: as a finger and as an emulated
// mouse event marked SDL_TOUCH_MOUSEID. The emulated events are ignored;
// instead the first finger to land in the picture while no other is down
// there is fed as mouse button 0 as well (the engine's press routing and the
// sprite buttons read it as "the first finger"), and every finger is fed as
// a touch. A thumb resting on a bar thus leaves the next finger in the
// picture free to drag.
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/input/input.hpp"
#include "engine/platform/sdl/letterbox.hpp"

namespace engine::sdl {

// Where the frame is on the window, for turning event positions into
// logical points. Mouse events come in window points, fingers as 0..1 of
// the window; on a high-DPI screen a point is several output pixels.
struct ScreenMap {
    Viewport viewport;
    float output_width = picture_width, output_height = picture_height;  // pixels
    float window_width = picture_width, window_height = picture_height;  // points

    Vec2 from_window_point(float x, float y) const;
    Vec2 from_normalised(float x, float y) const;
};

class InputFeeder {
public:
    explicit InputFeeder(Input& input) : input_(input) {}

    // True when the event was input and has been fed.
    bool handle(const SDL_Event& event, const ScreenMap& map);
    // Lets go of every finger (as canceled), the mouse button and the Back
    // key, for a game that stops listening: the game sees each press it
    // held end, and the fingers' and the button's later events are ignored.
    void let_go();

private:
    struct Finger {
        SDL_FingerID sdl_id;
        bool in_picture;  // where it landed
    };
    int finger_id(SDL_FingerID sdl_id, bool allocate, bool in_picture = true);
    void release_finger(SDL_FingerID sdl_id);

    Input& input_;
    // Index = the engine's finger id; empty while no finger has it.
    std::vector<std::optional<Finger>> fingers_;
    int mouse_finger_ = -1;              // the finger fed as mouse button 0
    bool mouse_held_ = false;            // the real mouse's left button, as fed
};

}  // namespace engine::sdl
