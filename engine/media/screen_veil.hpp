#pragma once
// A colour laid over the whole picture, above every object of the scene. It
// belongs to the engine, not to a scene, so a fade begun in one scene goes
// on into the next. It fades linearly in game time; once a fade ends the
// veil stays at its last colour. With `fade_in_scenes` set, every change of
// scene (not the first load) starts a fade from the veil's colour (or that colour fully opaque when the
// veil is clear) to clear, so a new scene comes up gently instead of cutting.
#include <optional>

#include "engine/core/math.hpp"

namespace engine {

class ScreenVeil {
public:
    struct SceneFadeIn {
        Color from;      // the colour a scene comes up from when the veil is clear
        double seconds;  // how long it takes to clear
    };

    Color colour() const;
    bool clear() const { return colour().a <= 0; }

    // Fades from the current colour to `to` over the seconds (0: at once).
    void fade_to(const Color& to, double seconds);
    void fade_in_scenes(std::optional<SceneFadeIn> fade) { scene_fade_in_ = fade; }

    void advance(double dt);
    void scene_loaded();

private:
    Color from_{0, 0, 0, 0};
    Color to_{0, 0, 0, 0};
    double seconds_ = 0;
    double elapsed_ = 0;
    std::optional<SceneFadeIn> scene_fade_in_;
};

}  // namespace engine
