#include "game/effects/scroll_script.hpp"

namespace game {

void ScrollScript::update() {
    const float dt = static_cast<float>(delta_time());
    const engine::Vec3 step{speed.x * direction.x * dt, speed.y * direction.y * dt, 0};
    // Own axes: the step turns with the object but ignores its scale.
    const engine::Vec3 world_step = engine::Mat4::rotation(game_object().rotation()).transform_vector(step);
    game_object().set_position(game_object().position() + world_step);
}

}  // namespace game
