/*
 * Plays keyframe tracks onto an object and its descendants and sends timed messages to the object.
 * The parse functions fill the tracks and events, and on_enable restarts the clock and poses the
 * object at time 0. Each animate step advances time_, has apply write the track values and then
 * fires the events it passed, so a handler sees the new pose. When a looping clip wraps, the
 * events of its tail go out before that pose.
 */
#include "engine/media/animation.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/media/sprite.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

void Animation::reflect(ClassBuilder<Animation>& c) {
    c.field("length", &Animation::length, {0, 3600})
        .field("loop", &Animation::loop)
        .json_field("tracks", &Animation::parse_tracks)
        .json_field("events", &Animation::parse_events)
        .named_calls(&Animation::named_calls);
}

// The index in the path is the event's place in the scene's list, whose order parse_events keeps:
// the third event gives "events/2/method".
std::vector<NamedCall> Animation::named_calls() const {
    std::vector<NamedCall> calls;
    for (std::size_t i = 0; i < events.size(); ++i)
        calls.push_back({"events/" + std::to_string(i) + "/method", events[i].method, &game_object(), ""});
    return calls;
}

namespace {
struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
constexpr PropertyName properties[] = {
    {"position.x", {AnimatedPart::Position, 0}}, {"position.y", {AnimatedPart::Position, 1}},
    {"position.z", {AnimatedPart::Position, 2}}, {"rotation.x", {AnimatedPart::Rotation, 0}},
    {"rotation.y", {AnimatedPart::Rotation, 1}}, {"rotation.z", {AnimatedPart::Rotation, 2}},
    {"scale", {AnimatedPart::ScaleAll}},         {"scale.x", {AnimatedPart::Scale, 0}},
    {"scale.y", {AnimatedPart::Scale, 1}},       {"scale.z", {AnimatedPart::Scale, 2}},
    {"tint.r", {AnimatedPart::Tint, 0}},         {"tint.g", {AnimatedPart::Tint, 1}},
    {"tint.b", {AnimatedPart::Tint, 2}},         {"tint.a", {AnimatedPart::Tint, 3}},
    {"frame", {AnimatedPart::Frame}},            {"active", {AnimatedPart::Active}},
};

AnimatedProperty property_named(const std::string& name) {
    for (const PropertyName& p : properties)
        if (name == p.name) return p.property;
    throw std::runtime_error("unknown animated property \"" + name + "\"");
}

// Interpolates linearly between the keys around t and holds the end values outside them: with keys
// (0, 0) and (1, 360), t = 0.25 gives 90 and t = 3 gives 360. Needs at least one key, in time
// order, which parse_tracks ensures.
float value_at(const AnimationTrack& track, float t) {
    if (t >= track.keys.back().first) return track.keys.back().second;
    for (std::size_t i = 1; i < track.keys.size(); ++i)
        if (t < track.keys[i].first) {
            const auto& [t0, v0] = track.keys[i - 1];
            const auto& [t1, v1] = track.keys[i];
            // The first case also covers times before the first key. Past it t0 < t < t1, so the
            // divisor is not zero even when two keys share a time.
            return t <= t0 ? v0 : lerp(v0, v1, (t - t0) / (t1 - t0));
        }
    return track.keys.front().second;
}
}  // namespace

// "tracks": [{"target": "child/path", "property": "rotation.z", "keys": [[0, 0], [1, 360]]}]
void Animation::parse_tracks(const nlohmann::json& j) {
    if (!j.is_array()) throw std::runtime_error("expected a list of tracks");
    tracks.clear();
    for (const auto& t : j) {
        if (!t.is_object() || !t.contains("property") || !t.contains("keys"))
            throw std::runtime_error("each track needs a \"property\" and \"keys\"");
        AnimationTrack track;
        track.target = t.value("target", "");
        track.property = property_named(t["property"].get<std::string>());
        for (const auto& k : t["keys"]) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                throw std::runtime_error("each key is [time, value]");
            track.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
        }
        if (track.keys.empty()) throw std::runtime_error("a track needs at least one key");
        // Pairs sort by time and then by value, so of two keys at one time the larger value comes
        // last and holds from that time on.
        std::sort(track.keys.begin(), track.keys.end());
        tracks.push_back(std::move(track));
    }
}

// "events": [{"time": 2.0, "method": "EndAnim"}]
void Animation::parse_events(const nlohmann::json& j) {
    if (!j.is_array()) throw std::runtime_error("expected a list of events");
    events.clear();
    for (const auto& e : j) {
        if (!e.is_object() || !e.contains("time") || !e.contains("method") || !e["time"].is_number() ||
            !e["method"].is_string())
            throw std::runtime_error("each event needs a \"time\" and a \"method\"");
        events.push_back({e["time"].get<float>(), e["method"].get<std::string>()});
    }
}

void Animation::on_enable() {
    playing_ = true;
    time_ = 0;
    apply(0);
    // The range leaves out its start, so -1 lets an event at time 0 fire.
    fire_events(-1, 0);
}

void Animation::animate(double dt) {
    if (!playing_) return;
    const float before = time_;
    time_ += static_cast<float>(dt);
    if (time_ >= length) {
        if (loop && length > 0) {
            // With length 2, time 1.9 and dt 0.2, this fires the events in (1.9, 2], time_ wraps
            // to about 0.1, and the second call fires those from the start up to 0.1.
            fire_events(before, length);
            time_ -= length;
            apply(time_);
            fire_events(-1, time_);
            return;
        }
        // A clip that does not loop, or whose length is 0, rests exactly on its end. playing_ is
        // cleared before the last events go out, so their handlers find is_playing() false.
        time_ = length;
        playing_ = false;
    }
    apply(time_);
    fire_events(before, time_);
}

// Goes down one child per path segment: "arm/hand" takes "arm", then "hand", then start is 9, past
// the size of 8, and the loop ends. An empty path gives the animated object itself.
GameObject& Animation::resolve(const std::string& path) {
    GameObject* o = &game_object();
    std::size_t start = 0;
    while (!path.empty() && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        GameObject* next = nullptr;
        // Without a break, the last of several live children with the same name is taken.
        for (GameObject* c : o->children())
            if (c->name() == name && !c->destroyed()) next = c;
        if (!next) throw Fault("animation target \"" + path + "\" not found under \"" + game_object().name() + "\"");
        o = next;
        start = end + 1;
    }
    return *o;
}

const Animation::Driven& Animation::driven(std::size_t track) {
    if (driven_.size() != tracks.size()) driven_.assign(tracks.size(), {});
    Driven& d = driven_[track];
    // Looked up again once the Ref no longer holds an object; the sprite is reset too, so it can't
    // belong to the old one.
    if (!d.object) d = {resolve(tracks[track].target).ref(), nullptr};
    const AnimatedPart part = tracks[track].property.part;
    if ((part == AnimatedPart::Tint || part == AnimatedPart::Frame) && !d.sprite) {
        Sprite& sprite = d.object->get<Sprite>();  // a Fault naming the object when it has none
        d.sprite = std::static_pointer_cast<Sprite>(sprite.shared_from_this());
    }
    return d;
}

void Animation::apply(float t) {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        const float value = value_at(track, t);
        const Driven& d = driven(i);
        GameObject& o = *d.object;
        const int index = track.property.index;
        switch (track.property.part) {
            case AnimatedPart::Position: {
                // The other axes are read back and kept, so position.x and position.y tracks can
                // drive one object together.
                Vec3 v = o.local_position();
                v[index] = value;
                o.set_local_position(v);
                break;
            }
            case AnimatedPart::Rotation: {
                Vec3 v = o.local_rotation();
                v[index] = value;
                o.set_local_rotation(v);
                break;
            }
            case AnimatedPart::ScaleAll: o.set_local_scale({value, value, value}); break;
            case AnimatedPart::Scale: {
                Vec3 v = o.local_scale();
                v[index] = value;
                o.set_local_scale(v);
                break;
            }
            case AnimatedPart::Tint: {
                Color& tint = d.sprite->tint;
                float* channel[] = {&tint.r, &tint.g, &tint.b, &tint.a};
                *channel[index] = value;
                break;
            }
            case AnimatedPart::Frame: d.sprite->set_frame(static_cast<int>(value + 0.5f)); break;
            case AnimatedPart::Active: o.set_active(value > 0.5f); break;
        }
    }
}

// Open at from and closed at to, so back-to-back steps don't repeat an event on their shared
// boundary. Events go out in list order, not by time.
void Animation::fire_events(float from, float to) {
    for (const auto& e : events)
        if (e.time > from && e.time <= to) engine().send_message(game_object(), e.method);
}

}  // namespace engine
