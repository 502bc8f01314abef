#pragma once
// The tweening facility. The game's scripts request a tween with a
// TweenRequest written with designated initialisers:
//
//     tween::move_to(find("NxtBtn"), {.x = 4, .ease = Ease::Linear});
//
// Data that names its options by text (an option list) gives the same
// request: {{"x", 4.0}, {"easeType", "linear"}}. The option names are "x",
// "y", "z", "position" (or "amount"), "time", "speed", "delay", "easeType",
// "loopType" (none, loop, pingPong), "islocal", "oncomplete" and
// "oncompletetarget", matched without regard to case.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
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
// An option list. Made only from a list of options, so that a TweenRequest
// written with one designated initialiser is never mistaken for one.
struct TweenArgs : std::vector<TweenOption> {
    TweenArgs() = default;
    TweenArgs(std::initializer_list<TweenOption> options) : std::vector<TweenOption>(options) {}
};

enum class TweenKind { Move, Rotate, Scale, Punch };
enum class LoopType { None, Loop, PingPong };

// One tween, field by field in the order a designated initialiser names them.
struct TweenRequest {
    // The axes to reach; those not named keep what they are. `position` names
    // all three (a punch's amount); an axis named as well overrides it.
    std::optional<float> x{}, y{}, z{};
    std::optional<Vec3> position{};
    float time = 1;
    std::optional<float> speed{};  // units (degrees) a second, instead of `time`
    float delay = 0;
    Ease ease = Ease::EaseOutExpo;
    LoopType loop = LoopType::None;
    bool local = false;
    // A method sent to the target (the tweened object when unset) as the
    // tween ends; the game's code names it with method_name(&Class::Method).
    std::string oncomplete{};
    Ref<GameObject> oncomplete_target{};
    friend bool operator==(const TweenRequest&, const TweenRequest&) = default;
};

class Tweens {
public:
    void request(TweenKind kind, GameObject& object, const TweenRequest& request);
    // Throws Fault on an unknown option or a value of the wrong type.
    void request(TweenKind kind, GameObject& object, const TweenArgs& args);
    static TweenRequest parse(const TweenArgs& args);
    // Advances every tween by the frame of its object's clock.
    void update(const Engine& engine);
    // Stops every tween of the object where it is.
    void remove_all(const GameObject& object);
    void set_enabled(const GameObject& object, bool enabled);
    std::size_t count(const GameObject& object) const;
    std::size_t running() const;

private:
    // The axes a request names and the values it aims at on them.
    struct Aim {
        bool axis[3] = {false, false, false};
        Vec3 target{};
    };
    struct Tween {
        TweenKind kind;
        std::weak_ptr<GameObject> object;
        GameObject* raw;
        TweenRequest options;
        Aim aim;
        std::int64_t requested_in = 0;  // a tween counts from the frame after its request
        bool started = false;
        bool enabled = true;
        bool done = false;
        bool reverse = false;
        double elapsed = 0;
        float duration = 0;
        Vec3 from{}, to{};
    };

    static Aim aim_of(const TweenRequest& request);
    bool begin(Tween& tween);
    void apply(Tween& tween, float progress);
    Vec3 read(const Tween& tween) const;
    void write(Tween& tween, const Vec3& value);
    void keep_unnamed_axes(const Tween& tween, Vec3& value) const;
    void finish(Tween& tween);

    std::vector<Tween> tweens_;
};

namespace tween {
void move_to(GameObject& object, const TweenRequest& request);
void rotate_to(GameObject& object, const TweenRequest& request);
void scale_to(GameObject& object, const TweenRequest& request);
void punch_position(GameObject& object, const TweenRequest& request);
void move_to(GameObject& object, const TweenArgs& args);
void rotate_to(GameObject& object, const TweenArgs& args);
void scale_to(GameObject& object, const TweenArgs& args);
void punch_position(GameObject& object, const TweenArgs& args);
void stop(GameObject& object);
void set_enabled(GameObject& object, bool enabled);
}  // namespace tween

}  // namespace engine
