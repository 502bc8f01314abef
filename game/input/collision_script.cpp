#include "game/input/collision_script.hpp"

namespace game {

namespace zone {
void trace_zone(const engine::Script& zone) { zone.log("Trigger " + zone.game_object().name()); }

void trace_entry(const engine::Script& zone, const engine::GameObject& entering) {
    zone.log("Trigger " + entering.name());
}
}  // namespace zone

void CollisionScript::reflect(engine::ClassBuilder<CollisionScript>&) {}

void CollisionScript::on_trigger_enter(engine::Collider& other) {
    if (!other.is_2d()) return;  // a 2D zone: 3D entries are not its own
    zone::trace_zone(*this);
    zone::trace_entry(*this, other.game_object());
    destroy(other.game_object());
}

}  // namespace game
