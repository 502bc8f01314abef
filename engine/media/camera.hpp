#pragma once
// An orthographic camera looking along +z. Screen points are pixels of the
// logical screen with the origin at the bottom left.
#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class ClassBuilder;

class Camera : public Component {
public:
    static constexpr const char* class_name = "Camera";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<Camera>& c);

    float orthographic_size = 3;  // half the visible height, world units
    bool main = true;
    Color background{1, 1, 1, 1};

    // screen.z is the depth in front of the camera plane.
    Vec3 screen_to_world(const Vec3& screen) const;
    Vec3 world_to_screen(const Vec3& world) const;
    Ray screen_point_to_ray(const Vec2& screen) const;
    float half_width() const;
};

}  // namespace engine
