/*
 * Converts between screen pixels and world points for a view centred on the object's position.
 * world_to_screen inverts screen_to_world, so the two must change together; the object's rotation
 * plays no part.
 */
#include "engine/media/camera.hpp"

#include "engine/core/picture.hpp"
#include "engine/engine.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

void Camera::reflect(ClassBuilder<Camera>& c) {
    // The size's range starts above zero because world_to_screen divides by it.
    c.field("orthographicSize", &Camera::orthographic_size, {0.01, 10000}).field("main", &Camera::main).field("background", &Camera::background);
}

float Camera::half_width() const {
    return orthographic_size * picture_aspect;
}

Vec3 Camera::screen_to_world(const Vec3& screen) const {
    const Vec2 size = picture_size;
    const Vec3 eye = game_object().position();
    // The picture's centre maps to the eye; with orthographic_size 3, its top edge lies 3 units
    // above.
    return {eye.x + (screen.x / size.x - 0.5f) * 2 * half_width(),
            eye.y + (screen.y / size.y - 0.5f) * 2 * orthographic_size, eye.z + screen.z};
}

Vec3 Camera::world_to_screen(const Vec3& world) const {
    const Vec2 size = picture_size;
    const Vec3 eye = game_object().position();
    return {((world.x - eye.x) / (2 * half_width()) + 0.5f) * size.x,
            ((world.y - eye.y) / (2 * orthographic_size) + 0.5f) * size.y, world.z - eye.z};
}

Ray Camera::screen_point_to_ray(const Vec2& screen) const {
    return {screen_to_world({screen.x, screen.y, 0}), {0, 0, 1}};
}

}  // namespace engine
