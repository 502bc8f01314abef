#include "game/flow/guide_arrow.hpp"

#include "engine/media/sprite.hpp"

namespace game::arrow {

void point_at(engine::Engine& e, float x, float y) { e.find_active("Arrow").set_local_position({x, y, 0}); }

void turn_to(engine::Engine& e, float degrees) { e.find_active("Arrow").set_rotation({0, 0, degrees}); }

void resize_to(engine::Engine& e, float s) { e.find_active("Arrow").set_local_scale({s, s, s}); }

void hide(engine::Engine& e) { e.find_active("arrow").get<engine::Sprite>().tint = {1, 1, 1, 0}; }

void show(engine::Engine& e) { e.find_active("arrow").get<engine::Sprite>().tint = {1, 1, 1, 1}; }

void park(engine::Engine& e, float y) { point_at(e, 20, y); }

void remove(engine::Engine& e) { e.destroy(e.find_active("arrow")); }

void retire(engine::Engine& e) {
    if (engine::GameObject* arrow = e.find_active_or_null("arrow")) arrow->get<engine::Sprite>().set_enabled(false);
}

}  // namespace game::arrow
