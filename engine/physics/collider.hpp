#pragma once
// Colliders: 3D boxes, 2D boxes and meshes. Boxes ignore rotation: their
// world bounds are the centre and size carried through the object's position
// and scale, which is all a flat 2D kitchen needs.
#include <memory>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class ClassBuilder;
struct Mesh;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Collider : public Component {
public:
    static constexpr bool is_script = false;

    bool is_trigger = false;

    virtual bool is_2d() const { return false; }
    virtual Bounds world_bounds() const = 0;
    // Distance along the ray to the first hit within max_distance.
    std::optional<float> raycast(const Ray& ray, float max_distance) const;
};

class BoxCollider : public Collider {
public:
    static constexpr const char* class_name = "BoxCollider";
    static void reflect(ClassBuilder<BoxCollider>& c);

    Vec3 center{};
    Vec3 size{1, 1, 1};

    Bounds world_bounds() const override;
};

class BoxCollider2D : public Collider {
public:
    static constexpr const char* class_name = "BoxCollider2D";
    static void reflect(ClassBuilder<BoxCollider2D>& c);

    Vec2 offset{};
    Vec2 size{1, 1};

    bool is_2d() const override { return true; }
    Bounds world_bounds() const override;
};

class MeshCollider : public Collider {
public:
    static constexpr const char* class_name = "MeshCollider";
    static void reflect(ClassBuilder<MeshCollider>& c);

    std::shared_ptr<Mesh> shared_mesh;

    Bounds world_bounds() const override;
};

}  // namespace engine
