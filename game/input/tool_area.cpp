/*
 * Finds sprites by active object name and shifts or tests their tint, keeping no progress beyond
 * the tint itself.
 */
#include "game/input/tool_area.hpp"

namespace game {

engine::Sprite& sprite_of(engine::Engine& e, const std::string& name) { return e.find_active(name).get<engine::Sprite>(); }

void step_alpha(engine::Sprite& sprite, float delta) { sprite.tint = {1, 1, 1, sprite.tint.a + delta}; }

bool shows_opaque(const engine::Sprite& sprite) { return engine::approx_equal(sprite.tint, {1, 1, 1, 1}); }

}  // namespace game
