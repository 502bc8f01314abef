/*
 * Works out axis-aligned world bounds for each kind of collider and casts rays against them.
 * Because raycast() uses only world_bounds(), a ray hits a mesh's enclosing box and not its
 * triangles.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/media/mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

namespace {
Bounds box_bounds(const GameObject& o, const Vec3& center, const Vec3& size) {
    const Vec3 scale = o.lossy_scale();
    const Vec3 c = o.world_matrix().transform_point(center);
    // A mirrored object has a negative scale; without abs its min and max would swap. Size 2 at
    // scale -1.5 gives a half size of 1.5.
    const Vec3 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, std::abs(size.z * scale.z) / 2};
    return {c - half, c + half};
}
}  // namespace

std::optional<float> Collider::raycast(const Ray& ray, float max_distance) const {
    // Slab test against the world bounds.
    const Bounds b = world_bounds();
    // Starting at 0 ignores hits behind the origin, and a ray that begins inside the box returns
    // 0.
    float t_min = 0, t_max = max_distance;
    for (int a = 0; a < 3; ++a) {
        const float o = ray.origin[a], d = ray.direction[a];
        // Parallel to this pair of faces: the ray lies between them all along or misses, and
        // dividing by d must be avoided.
        if (std::abs(d) < 1e-12f) {
            if (o < b.min[a] || o > b.max[a]) return std::nullopt;
            continue;
        }
        // For faces at 2 and 4, origin 0 and direction -1, the distances -2 and -4 are swapped to
        // -4 and -2; t_max becomes -2, below t_min, so it is a miss.
        float t0 = (b.min[a] - o) / d, t1 = (b.max[a] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        t_min = std::max(t_min, t0);
        t_max = std::min(t_max, t1);
        if (t_min > t_max) return std::nullopt;
    }
    return t_min;
}

void BoxCollider::reflect(ClassBuilder<BoxCollider>& c) {
    c.field("center", &BoxCollider::center).field("size", &BoxCollider::size).field("isTrigger", &BoxCollider::is_trigger);
}

Bounds BoxCollider::world_bounds() const { return box_bounds(game_object(), center, size); }

void BoxCollider2D::reflect(ClassBuilder<BoxCollider2D>& c) {
    c.field("offset", &BoxCollider2D::offset).field("size", &BoxCollider2D::size).field("isTrigger", &BoxCollider2D::is_trigger);
}

Bounds BoxCollider2D::world_bounds() const {
    return box_bounds(game_object(), {offset.x, offset.y, 0}, {size.x, size.y, 0});
}

void MeshCollider::reflect(ClassBuilder<MeshCollider>& c) { c.field("isTrigger", &MeshCollider::is_trigger); }

Bounds MeshCollider::world_bounds() const {
    // Without vertices the loop below would leave infinite, inverted bounds, so the mesh shrinks
    // to a point.
    if (!shared_mesh || shared_mesh->vertices.empty()) {
        const Vec3 p = game_object().position();
        return {p, p};
    }
    const Mat4 m = game_object().world_matrix();
    constexpr float inf = std::numeric_limits<float>::infinity();
    Bounds b{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (const Vec3& v : shared_mesh->vertices) {
        const Vec3 w = m.transform_point(v);
        for (int a = 0; a < 3; ++a) {
            b.min[a] = std::min(b.min[a], w[a]);
            b.max[a] = std::max(b.max[a], w[a]);
        }
    }
    return b;
}

}  // namespace engine
