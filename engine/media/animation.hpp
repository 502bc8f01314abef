#pragma once
// A keyframe animation set up in the scene file. Enabling the component plays
// its clip from the start; disabling it stops it where it is. Events call a
// method by name on the scripts of the object at their time.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class ClassBuilder;
class GameObject;
struct NamedCall;

struct AnimationTrack {
    std::string target;    // child path below the animated object, "" = itself
    std::string property;  // position.x|y|z, rotation.x|y|z, scale, scale.x|y|z, tint.r|g|b|a, frame, active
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
    void parse_tracks(const nlohmann::json& j);
    void parse_events(const nlohmann::json& j);
    void apply(float t);
    void fire_events(float from, float to);
    GameObject* resolve(const std::string& path);

    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
