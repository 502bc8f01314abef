/*
 * Reports when a trigger starts touching another object's collider, and finds the nearest collider
 * along a ray. find_contacts() rebuilds the touching pairs each step and compares them with the
 * sorted pairs of the step before, so a lasting contact is reported once.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
// Shared edges count as touching: a box ending at 1 overlaps one starting at 1. Flat boxes ignore
// z.
bool overlaps(const Bounds& a, const Bounds& b, bool flat) {
    for (int axis = 0; axis < (flat ? 2 : 3); ++axis)
        if (a.max[axis] < b.min[axis] || b.max[axis] < a.min[axis]) return false;
    return true;
}
}  // namespace

void Physics::forget(const Collider& collider) {
    std::erase(colliders_, &collider);
    // Erasing keeps the remaining pairs in order, which the binary search relies on.
    std::erase_if(touching_, [&](const auto& p) { return p.first == &collider || p.second == &collider; });
}

void Physics::find_contacts(const std::function<void(Collider&, Collider&)>& on_enter) {
    const auto before = [](const Pair& a, const Pair& b) {
        // std::less orders pointers to unrelated objects consistently, which a plain < does not
        // promise.
        const std::less<const Collider*> less;
        return a.first != b.first ? less(a.first, b.first) : less(a.second, b.second);
    };
    now_touching_.clear();
    entered_.clear();
    // World bounds once per collider per step; dead ones are marked empty.
    const std::size_t count = colliders_.size();
    bounds_.resize(count);
    live_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        live_[i] = colliders_[i]->is_live();
        // A dead collider's slot may keep old bounds, so live_ must be checked before bounds_ is
        // read.
        if (live_[i]) bounds_[i] = colliders_[i]->world_bounds();
    }
    for (std::size_t i = 0; i < count; ++i) {
        Collider* trigger = colliders_[i];
        if (!live_[i] || !trigger->is_trigger) continue;
        for (std::size_t j = 0; j < count; ++j) {
            Collider* other = colliders_[j];
            // Pairs are one trigger and one non-trigger, so two triggers never report each other.
            if (!live_[j] || other->is_trigger || other->is_2d() != trigger->is_2d()) continue;
            if (&other->game_object() == &trigger->game_object()) continue;
            if (!overlaps(bounds_[i], bounds_[j], trigger->is_2d())) continue;
            const Pair pair{trigger, other};
            now_touching_.push_back(pair);
            // touching_ still holds the previous step's pairs here.
            if (!std::binary_search(touching_.begin(), touching_.end(), pair, before)) entered_.push_back(pair);
        }
    }
    // Sorted before the swap, ready for the next step's search.
    std::sort(now_touching_.begin(), now_touching_.end(), before);
    std::swap(touching_, now_touching_);
    // Entries are reported in the order of the colliders, so runs repeat.
    for (const auto& [trigger, other] : entered_)
        if (trigger->is_live() && other->is_live()) on_enter(*trigger, *other);
}

std::optional<RayHit> Physics::raycast(const Ray& ray, float max_distance) const {
    std::optional<RayHit> best;
    for (Collider* c : colliders_) {
        if (!c->is_live() || c->is_2d() || (c->is_trigger && !queries_hit_triggers)) continue;
        // The strict comparison gives a tie to the collider that comes first in the list.
        if (auto d = c->raycast(ray, max_distance); d && (!best || *d < best->distance)) best = RayHit{c, *d};
    }
    return best;
}

}  // namespace engine
