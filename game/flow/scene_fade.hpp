#pragma once
// Scene changes through the screen veil: every scene comes up out of the
// loading screens' cream over a quarter of a second instead of cutting in,
// and a stage that waits before it leaves can fade its picture towards that
// cream at once, so the child sees the tap was taken. Neither moves any of
// the scenes' own timings: the veil only lies over the picture.
#include "engine/engine.hpp"

namespace game::scene_fade {

// The loading screens' background (art/common/loading_overlay.svg).
inline constexpr engine::Color loading_cream{1.0f, 0.957f, 0.878f, 1.0f};
inline constexpr double fade_in_seconds = 0.25;
// How far the picture fades while a stage waits to leave: the stage stays in
// sight behind the cream.
inline constexpr float leaving_alpha = 0.8f;

// Every later scene load fades the new scene in.
void fade_scenes_in(engine::Engine& e);
// The picture fades towards the loading cream over the seconds.
void fade_towards_loading(engine::Engine& e, double seconds);

}  // namespace game::scene_fade
