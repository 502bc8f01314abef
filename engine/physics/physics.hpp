#pragma once
// Trigger contacts and ray casts over the live, enabled colliders.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

struct RayHit {
    Collider* collider;
    float distance;
};

class Physics {
public:
    // Whether trigger colliders block ray casts (they do by default).
    bool queries_hit_triggers = true;

    void add(Collider& collider) { colliders_.push_back(&collider); }
    // Called when a destroyed collider is freed, after the frame's phases.
    void forget(const Collider& collider);

    // Calls on_enter(trigger, other) once for each collider that has begun
    // to overlap an active trigger since the last call (3D with 3D, 2D with 2D).
    void find_contacts(const std::function<void(Collider& trigger, Collider& other)>& on_enter);
    // The nearest collider hit within max_distance, if any.
    std::optional<RayHit> raycast(const Ray& ray, float max_distance) const;
    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    using Pair = std::pair<Collider*, Collider*>;
    std::vector<Collider*> colliders_;
    std::vector<Pair> touching_, now_touching_, entered_;
    std::vector<Bounds> bounds_;
    std::vector<char> live_;
};

}  // namespace engine
