/*
 * Both functions only hand the screen veil a colour and a time; the leaving fade lowers a copy of
 * the cream from alpha 1 to 0.8.
 */
#include "game/flow/scene_fade.hpp"

namespace game::scene_fade {

void fade_scenes_in(engine::Engine& e) { e.veil().fade_in_scenes(engine::ScreenVeil::SceneFadeIn{loading_cream, fade_in_seconds}); }

void fade_towards_loading(engine::Engine& e, double seconds) {
    engine::Color towards = loading_cream;
    towards.a = leaving_alpha;
    e.veil().fade_to(towards, seconds);
}

}  // namespace game::scene_fade
