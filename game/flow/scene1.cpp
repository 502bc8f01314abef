/*
 * Loads scene 2 by itself 3.9 seconds after the start, through a delayed call to nxtlvl.
 */
#include "game/flow/scene1.hpp"

namespace game {

namespace {
constexpr double intro_seconds = 3.9;
}

void Scene1::reflect(engine::ClassBuilder<Scene1>& c) { c.method("nxtlvl", &Scene1::nxtlvl); }

void Scene1::start() { invoke(&Scene1::nxtlvl, intro_seconds); }

void Scene1::nxtlvl() { load_scene(2); }

}  // namespace game
