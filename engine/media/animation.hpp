#pragma once
// A keyframe animation set up in the scene file. Enabling the component plays
// its clip from the start; disabling it stops it where it is. Events call a
// method by name on the scripts of the object at their time.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

template <class T>
class ClassBuilder;
class GameObject;
class Sprite;
struct NamedCall;

// What a track drives: in the scene file "position.x|y|z", "rotation.x|y|z",
// "scale", "scale.x|y|z", "tint.r|g|b|a", "frame" or "active".
enum class AnimatedPart { Position, Rotation, Scale, ScaleAll, Tint, Frame, Active };
struct AnimatedProperty {
    AnimatedPart part;
    int index = 0;  // the axis (x, y, z) or the tint's channel (r, g, b, a)
};

struct AnimationTrack {
    std::string target;  // child path below the animated object, "" = itself
    AnimatedProperty property;
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted by time
};

struct AnimationEvent {
    float time;
    std::string method;
};

class Animation : public Component {
public:
    static constexpr const char* class_name = "Animation";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<Animation>& c);

    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    bool is_playing() const { return playing_; }
    // Each event's method, sent to the animated object.
    std::vector<NamedCall> named_calls() const;
    float time() const { return time_; }

    void on_enable() override;
    void animate(double dt) override;

private:
    // The object (and the sprite, for tint and frame) that a track drives,
    // found by its path the first time the clip plays and kept while it lives.
    struct Driven {
        Ref<GameObject> object;
        Ref<Sprite> sprite;
    };

    void parse_tracks(const nlohmann::json& j);
    void parse_events(const nlohmann::json& j);
    void apply(float t);
    void fire_events(float from, float to);
    GameObject& resolve(const std::string& path);
    const Driven& driven(std::size_t track);

    bool playing_ = false;
    float time_ = 0;
    std::vector<Driven> driven_;  // one for each track
};

}  // namespace engine
