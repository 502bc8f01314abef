/*
 * Scripted presses, moves and touches become engine input here. World points pass through the main
 * camera to screen points, and feeding them advances no time, so a script feeds input and then
 * steps for the game to run with it.
 */
#include "engine/platform/headless.hpp"

#include "engine/media/camera.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.step(dt_);
}

void HeadlessDriver::run_for(double seconds) {
    // The nanosecond of slack absorbs rounding in the clock: at 60 fps, half a second ends after
    // 30 frames even if their sum falls a hair short of 0.5. Zero or negative seconds step
    // nothing.
    const double end = engine_.time() + seconds - 1e-9;
    while (engine_.time() < end) step();
}

Vec2 HeadlessDriver::to_screen(const Vec3& world) const {
    if (Camera* camera = engine_.main_camera()) {
        const Vec3 s = camera->world_to_screen(world);
        return {s.x, s.y};
    }
    throw Fault("the scene has no main camera");
}

Vec3 HeadlessDriver::to_world(const Vec2& screen) const {
    if (Camera* camera = engine_.main_camera()) return camera->screen_to_world({screen.x, screen.y, 0});
    throw Fault("the scene has no main camera");
}

Vec3 HeadlessDriver::centre_of(const std::string& object_name) const {
    const GameObject& object = engine_.find_active(object_name);
    if (const auto* collider = object.try_get<Collider>()) return collider->world_bounds().center();
    return object.position();
}

void HeadlessDriver::press(const Vec3& world) { press_screen(to_screen(world)); }
void HeadlessDriver::move(const Vec3& world) { move_screen(to_screen(world)); }

void HeadlessDriver::press_screen(const Vec2& screen) {
    // The position goes in before the button, so that the press is not taken at the pointer's
    // previous place.
    engine_.input().feed_mouse_position(screen);
    engine_.input().feed_mouse_button(true);
}

void HeadlessDriver::move_screen(const Vec2& screen) { engine_.input().feed_mouse_position(screen); }

void HeadlessDriver::release() { engine_.input().feed_mouse_button(false); }

void HeadlessDriver::touch_down(int finger, const Vec3& world) {
    engine_.input().set_multi_touch(true);
    engine_.input().feed_touch_began(finger, to_screen(world));
}

void HeadlessDriver::touch_move(int finger, const Vec3& world) {
    // Multi-touch is not switched on here, so touch_down must come first for the finger.
    engine_.input().feed_touch_moved(finger, to_screen(world));
}

void HeadlessDriver::touch_up(int finger) { engine_.input().feed_touch_ended(finger); }

}  // namespace engine
