#pragma once
// The guide arrow that shows the child the next action. These are the only
// ways the stage scripts touch it; each looks "Arrow" (the carrier) or
// "arrow" (its sprite) up by name when it runs, so a missing arrow stops the
// calling handler like any missing object.
#include <optional>

#include "engine/engine.hpp"

namespace game::arrow {

// Local position of "Arrow" becomes (x, y, 0).
void point_at(engine::Engine& e, float x, float y);
// World rotation of "Arrow" becomes (0, 0, degrees).
void turn_to(engine::Engine& e, float degrees);
// Local scale of "Arrow" becomes (s, s, s).
void resize_to(engine::Engine& e, float s);
// Tint of the sprite of "arrow": (1, 1, 1, 0) / (1, 1, 1, 1).
void hide(engine::Engine& e);
void show(engine::Engine& e);
// Out of view at x = 20: hidden for the rest of the stage.
void park(engine::Engine& e, float y);
// Destroys "arrow".
void remove(engine::Engine& e);
// Once a stage is complete its guide has nothing left to show: the sprite of
// "arrow" is switched off, so that a step still pending (a delayed hint, say)
// cannot show it again over the finished stage. A screen without a guide
// arrow has nothing to retire.
void retire(engine::Engine& e);

// Where the guide points: the world point of the tip of the picture of
// "arrow" (the middle of its lower edge, which points straight down at turn
// 0), while the arrow is there, drawn and not fully transparent; nothing
// otherwise. The drag hints read it to know what the arrow points at, and so
// may anything that follows the guide.
std::optional<engine::Vec3> tip(const engine::Engine& e);

// How near the tip must come to an object's collider to point at it.
inline constexpr float pointing_reach = 0.45f;
// What the guide points at: the live object with a collider, not a trigger
// (a drop zone is where things go, not a thing to touch), nearest the tip
// within `pointing_reach`; among those the tip is inside, the frontmost (a
// loading screen covers all), then the one whose middle is nearest. Null while the arrow is not showing or points at
// nothing.
const engine::GameObject* pointed_at(const engine::Engine& e);

}  // namespace game::arrow
