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

std::vector<NamedCall> Animation::named_calls() const {
    std::vector<NamedCall> calls;
    for (std::size_t i = 0; i < events.size(); ++i)
        calls.push_back({"events/" + std::to_string(i) + "/method", events[i].method, &game_object(), ""});
    return calls;
}

namespace {
const char* const properties[] = {"position.x", "position.y", "position.z", "rotation.x", "rotation.y",
                                  "rotation.z", "scale",      "scale.x",    "scale.y",    "scale.z",
                                  "tint.r",     "tint.g",     "tint.b",     "tint.a",     "frame",
                                  "active"};
}

// "tracks": [{"target": "child/path", "property": "rotation.z", "keys": [[0, 0], [1, 360]]}]
void Animation::parse_tracks(const nlohmann::json& j) {
    if (!j.is_array()) throw std::runtime_error("expected a list of tracks");
    tracks.clear();
    for (const auto& t : j) {
        if (!t.is_object() || !t.contains("property") || !t.contains("keys"))
            throw std::runtime_error("each track needs a \"property\" and \"keys\"");
        AnimationTrack track;
        track.target = t.value("target", "");
        track.property = t["property"].get<std::string>();
        if (std::find(std::begin(properties), std::end(properties), track.property) == std::end(properties))
            throw std::runtime_error("unknown animated property \"" + track.property + "\"");
        for (const auto& k : t["keys"]) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                throw std::runtime_error("each key is [time, value]");
            track.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
        }
        if (track.keys.empty()) throw std::runtime_error("a track needs at least one key");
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
    fire_events(-1, 0);
}

void Animation::animate(double dt) {
    if (!playing_) return;
    const float before = time_;
    time_ += static_cast<float>(dt);
    if (time_ >= length) {
        if (loop && length > 0) {
            fire_events(before, length);
            time_ -= length;
            apply(time_);
            fire_events(-1, time_);
            return;
        }
        time_ = length;
        playing_ = false;
    }
    apply(time_);
    fire_events(before, time_);
}

GameObject* Animation::resolve(const std::string& path) {
    GameObject* o = &game_object();
    std::size_t start = 0;
    while (!path.empty() && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        GameObject* next = nullptr;
        for (GameObject* c : o->children())
            if (c->name() == name) next = c;
        if (!next) throw Fault("animation target \"" + path + "\" not found under \"" + game_object().name() + "\"");
        o = next;
        start = end + 1;
    }
    return o;
}

void Animation::apply(float t) {
    for (const auto& track : tracks) {
        float value = track.keys.front().second;
        if (t >= track.keys.back().first) {
            value = track.keys.back().second;
        } else {
            for (std::size_t i = 1; i < track.keys.size(); ++i)
                if (t < track.keys[i].first) {
                    const auto& [t0, v0] = track.keys[i - 1];
                    const auto& [t1, v1] = track.keys[i];
                    value = t <= t0 ? v0 : lerp(v0, v1, (t - t0) / (t1 - t0));
                    break;
                }
        }
        GameObject& o = *resolve(track.target);
        const std::string& p = track.property;
        const int axis = p.back() - 'x';
        if (p.rfind("position.", 0) == 0) {
            Vec3 v = o.local_position();
            v[axis] = value;
            o.set_local_position(v);
        } else if (p.rfind("rotation.", 0) == 0) {
            Vec3 v = o.local_rotation();
            v[axis] = value;
            o.set_local_rotation(v);
        } else if (p == "scale") {
            o.set_local_scale({value, value, value});
        } else if (p.rfind("scale.", 0) == 0) {
            Vec3 v = o.local_scale();
            v[axis] = value;
            o.set_local_scale(v);
        } else if (p.rfind("tint.", 0) == 0) {
            Sprite& s = o.get<Sprite>();
            float* channel[] = {&s.tint.r, &s.tint.g, &s.tint.b, &s.tint.a};
            *channel[std::string("rgba").find(p.back())] = value;
        } else if (p == "frame") {
            o.get<Sprite>().set_frame(static_cast<int>(value + 0.5f));
        } else if (p == "active") {
            o.set_active(value > 0.5f);
        }
    }
}

void Animation::fire_events(float from, float to) {
    for (const auto& e : events)
        if (e.time > from && e.time <= to) engine().send_message(game_object(), e.method);
}

}  // namespace engine
