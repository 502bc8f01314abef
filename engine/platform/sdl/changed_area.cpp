#include "engine/platform/sdl/changed_area.hpp"

namespace engine::sdl {

namespace {

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Grows the part until no quad drawn with scaling, turning or flipping is
// cut by its edge.
void take_in_cut_quads(SDL_Rect& part, const FrameMarks& now, const SDL_Rect& frame) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const QuadMark& quad : now.quads) {
            SDL_Rect shown;
            if (quad.exact || empty(quad.bounds) || !SDL_IntersectRect(&quad.bounds, &frame, &shown) ||
                !SDL_HasIntersection(&shown, &part) || inside(shown, part))
                continue;
            part = joined(part, shown);
            grew = true;
        }
    }
}

}  // namespace

std::optional<std::vector<SDL_Rect>> changed_area(const FrameMarks& before, const FrameMarks& now, const SDL_Rect& frame,
                                                  bool surround_shown) {
    if (!before.drawn || before.whole != now.whole || before.pictures != now.pictures ||
        before.quads.size() != now.quads.size())
        return std::nullopt;
    // Each quad that changed: where it was and where it is.
    std::vector<SDL_Rect> parts;
    for (std::size_t i = 0; i < now.quads.size(); ++i) {
        const QuadMark &was = before.quads[i], &is = now.quads[i];
        if (is.looks_like(was)) continue;
        if (surround_shown && (is.backdrop || was.backdrop)) return std::nullopt;
        SDL_Rect part = joined(was.bounds, is.bounds);
        if (!empty(part) && SDL_IntersectRect(&part, &frame, &part)) parts.push_back(part);
    }
    // Parts that overlap once grown are drawn as one.
    for (bool merged = true; merged;) {
        merged = false;
        for (SDL_Rect& part : parts) take_in_cut_quads(part, now, frame);
        for (std::size_t i = 0; i < parts.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < parts.size() && !merged; ++j)
                if (SDL_HasIntersection(&parts[i], &parts[j])) {
                    parts[i] = joined(parts[i], parts[j]);
                    parts.erase(parts.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    // Past half the frame a whole redraw costs about the same.
    std::int64_t area = 0;
    for (const SDL_Rect& part : parts) area += std::int64_t(part.w) * part.h;
    if (2 * area > std::int64_t(frame.w) * frame.h) return std::nullopt;
    return parts;
}

}  // namespace engine::sdl
