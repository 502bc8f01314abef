#pragma once
// Drives an engine with no window: fixed frame steps on a deterministic
// clock, and a pointer, touches and the Back key placed at world or screen
// points. Tests and headless scripted play use it.
#include "engine/engine.hpp"

namespace engine {

class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, double fps = 60) : engine_(engine), dt_(1.0 / fps) {}

    double frame_time() const { return dt_; }
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of game time have passed.
    void run_for(double seconds);
    // Steps until the predicate holds or max_seconds pass; true if it held.
    template <class Pred>
    bool run_until(Pred pred, double max_seconds) {
        const double end = engine_.time() + max_seconds;
        while (!pred()) {
            if (engine_.time() >= end) return false;
            step();
        }
        return true;
    }

    Vec2 to_screen(const Vec3& world) const;
    // Where a finger aims for the active object of that name: the world
    // centre of its collider, or its origin when it has none. Throws a Fault
    // when there is no such object.
    Vec3 centre_of(const std::string& object_name) const;
    Vec3 to_world(const Vec2& screen) const;

    // The pointer: mouse button 0 (the first finger on a touch screen).
    void press(const Vec3& world);
    void move(const Vec3& world);
    void release();
    void press_screen(const Vec2& screen);
    void move_screen(const Vec2& screen);

    void touch_down(int finger, const Vec3& world);
    void touch_move(int finger, const Vec3& world);
    void touch_up(int finger);

    void hold_back_key(bool held) { engine_.input().feed_back_key(held); }

private:
    Engine& engine_;
    double dt_;
};

}  // namespace engine
