#pragma once
// The tweening facility. Scripts issue requests that read like option lists:
//
//     tween::move_to(find("NxtBtn"), {{"x", 4.0}, {"easeType", "linear"}});
//
// Options: "x", "y", "z", "position", "time", "speed", "delay", "easeType",
// "loopType" (none, loop, pingPong), "islocal", "oncomplete",
// "oncompletetarget"; names match without regard to case. Defaults: 1 s,
// easeOutExpo, no delay, no loop, world space.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/easing.hpp"

namespace engine {

class Engine;
class GameObject;

struct TweenValue {
    std::variant<float, bool, std::string, Vec3, Ref<GameObject>> value;

    TweenValue(double v) : value(static_cast<float>(v)) {}
    TweenValue(float v) : value(v) {}
    TweenValue(int v) : value(static_cast<float>(v)) {}
    TweenValue(bool v) : value(v) {}
    TweenValue(const char* v) : value(std::string(v)) {}
    TweenValue(std::string v) : value(std::move(v)) {}
    TweenValue(Vec3 v) : value(v) {}
    TweenValue(GameObject& target);
    friend bool operator==(const TweenValue&, const TweenValue&) = default;
};

struct TweenOption {
    std::string key;
    TweenValue value;
    friend bool operator==(const TweenOption&, const TweenOption&) = default;
};
using TweenArgs = std::vector<TweenOption>;

enum class TweenKind { Move, Rotate, Scale, Punch };
enum class LoopType { None, Loop, PingPong };

class Tweens {
public:
    // Throws Fault on an unknown option or a value of the wrong type.
    void request(TweenKind kind, GameObject& object, const TweenArgs& args);
    // Advances every tween by the frame of its object's clock.
    void update(const Engine& engine);
    // Stops every tween of the object where it is.
    void remove_all(const GameObject& object);
    void set_enabled(const GameObject& object, bool enabled);
    std::size_t count(const GameObject& object) const;
    std::size_t running() const;

private:
    struct Options {
        bool axis[3] = {false, false, false};
        Vec3 target{};
        bool has_position = false;
        float time = 1.0f;
        float speed = 0;
        bool has_speed = false;
        float delay = 0;
        Ease ease = Ease::EaseOutExpo;
        LoopType loop = LoopType::None;
        bool local = false;
        std::string oncomplete;
        Ref<GameObject> oncomplete_target;
        TweenArgs args;  // normalised, for the "same request" test
    };
    struct Tween {
        TweenKind kind;
        std::weak_ptr<GameObject> object;
        GameObject* raw;
        Options options;
        std::int64_t requested_in = 0;  // a tween counts from the frame after its request
        bool started = false;
        bool enabled = true;
        bool done = false;
        bool reverse = false;
        double elapsed = 0;
        float duration = 0;
        Vec3 from{}, to{};
    };

    static Options parse(TweenKind kind, const TweenArgs& args);
    bool begin(Tween& tween);
    void apply(Tween& tween, float progress);
    Vec3 read(const Tween& tween) const;
    void write(Tween& tween, const Vec3& value);
    void finish(Tween& tween);

    std::vector<Tween> tweens_;
};

namespace tween {
void move_to(GameObject& object, const TweenArgs& args);
void rotate_to(GameObject& object, const TweenArgs& args);
void scale_to(GameObject& object, const TweenArgs& args);
void punch_position(GameObject& object, const TweenArgs& args);
void stop(GameObject& object);
void set_enabled(GameObject& object, bool enabled);
}  // namespace tween

}  // namespace engine
