#pragma once
// What a window drawn in software must draw again. Its output keeps the
// last frame's pixels, so when a few things move only the parts of the
// picture they cover before and after are drawn again, each over the same
// background and with every item in its usual order, clipped to the part.
//
// The pixels come out as a whole redraw would make them: a one-to-one copy
// or a plain fill gives each pixel the same value however it is clipped,
// but a scaled, turned or flipped picture may sample its texture a little
// differently when cut, so a part grows until every such quad it touches
// lies wholly inside it. A quad is compared as the renderer takes it (SDL's
// software renderer in whole pixels), so one that moved less than a pixel
// there is not drawn again. Anything that changes the whole picture (the
// output's size, the background, the veil, the pictures on hand, the number
// of quads, a backdrop seen round the frame) asks for a whole redraw.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

namespace engine::sdl {

// One textured or plain quad of a frame, as it lands on the output.
struct QuadMark {
    SDL_Texture* texture = nullptr;
    int shape = 0;                   // how it is drawn: copied, scaled, turned...
    std::array<float, 8> corners{};  // where, in output pixels, as the renderer takes them
    std::array<Uint8, 4> colour{};
    bool backdrop = false;
    SDL_Rect bounds{};               // output pixels it may touch
    bool exact = true;               // a one-to-one copy or a fill: clipping leaves its pixels alone

    bool looks_like(const QuadMark& other) const {
        return texture == other.texture && shape == other.shape && corners == other.corners &&
               colour == other.colour && backdrop == other.backdrop;
    }
};

struct FrameMarks {
    bool drawn = false;                // a whole frame was drawn with these marks
    std::array<float, 32> whole{};     // viewport, output, background, surround and veil
    std::uint64_t pictures = 0;        // the texture cache's changes so far
    std::vector<QuadMark> quads;       // back to front
};

// The parts of `frame` to draw again for `now` over `before`, apart from
// each other: none when nothing changed, no list at all when the whole
// output must be drawn.
std::optional<std::vector<SDL_Rect>> changed_area(const FrameMarks& before, const FrameMarks& now, const SDL_Rect& frame,
                                     bool surround_shown);

}  // namespace engine::sdl
