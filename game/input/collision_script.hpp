#pragma once
// Contact zones: an object with a trigger collider and one zone script that
// reacts the moment another collider enters it, while the finger still holds
// the entering object. Every zone script writes the same two trace lines:
// "Trigger " and its own name for every entry, before looking at who entered,
// and "Trigger " and the entering object's name once it knows it.
//
// CollisionScript is the generic 2D zone: whatever 2D collider enters it is
// destroyed, whatever its name.
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

namespace zone {
void trace_zone(const engine::Script& zone);
void trace_entry(const engine::Script& zone, const engine::GameObject& entering);
}  // namespace zone

class CollisionScript : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScript";
    static void reflect(engine::ClassBuilder<CollisionScript>& c);

private:
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
