/*
 * Animates the position, rotation or scale of game objects over time. A request becomes an entry
 * in tweens_, begin captures its start and end values once any delay is over, and update then
 * advances it and writes the eased value to the object. Entries that end, are replaced or are
 * stopped are only marked done; update erases them after its pass and then sends the completion
 * messages. Code that walks tweens_ must therefore skip done entries where they matter.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/core/fault.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

// Defined here because ref() needs the complete GameObject, which the header only declares.
TweenValue::TweenValue(GameObject& target) : value(target.ref()) {}

namespace {

std::string lower(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Matches the stored type exactly, without conversion: a bool given for "x" is a Fault, while an
// int passes because TweenValue stores it as float. The reference points into the option and lives
// no longer than it does.
template <class T>
const T& as(const TweenOption& o) {
    if (const T* v = std::get_if<T>(&o.value.value)) return *v;
    throw Fault("tween option \"" + o.key + "\" has a value of the wrong type");
}

float distance(const Vec3& a, const Vec3& b) { return length(b - a); }

// The jolt of a punch: a * 2^(-10p) * sin(2*pi*p / 0.3), exactly 0 at both ends.
float punch_offset(float amount, float p) {
    // At p = 1 the formula would still leave about 0.0009 of the amount, which would shift the
    // object for good.
    if (p <= 0 || p >= 1) return 0;
    return amount * std::pow(2.0f, -10 * p) * std::sin(2 * std::numbers::pi_v<float> * p / 0.3f);
}

}  // namespace

// Options are applied in list order, so a repeated key overrides the earlier one, and those left
// out keep the TweenRequest defaults.
TweenRequest Tweens::parse(const TweenArgs& args) {
    TweenRequest r;
    for (const auto& opt : args) {
        const std::string key = lower(opt.key);
        if (key == "x") {
            r.x = as<float>(opt);
        } else if (key == "y") {
            r.y = as<float>(opt);
        } else if (key == "z") {
            r.z = as<float>(opt);
        } else if (key == "position" || key == "amount") {
            r.position = as<Vec3>(opt);
        } else if (key == "time") {
            r.time = as<float>(opt);
        } else if (key == "speed") {
            r.speed = as<float>(opt);
        } else if (key == "delay") {
            r.delay = as<float>(opt);
        } else if (key == "easetype") {
            auto e = ease_by_name(as<std::string>(opt));
            if (!e) throw Fault("unknown easeType \"" + as<std::string>(opt) + "\"");
            r.ease = *e;
        } else if (key == "looptype") {
            const std::string loop = lower(as<std::string>(opt));
            if (loop == "none") r.loop = LoopType::None;
            else if (loop == "loop") r.loop = LoopType::Loop;
            else if (loop == "pingpong") r.loop = LoopType::PingPong;
            else throw Fault("unknown loopType \"" + as<std::string>(opt) + "\"");
        } else if (key == "islocal") {
            r.local = as<bool>(opt);
        } else if (key == "oncomplete") {
            r.oncomplete = as<std::string>(opt);
        } else if (key == "oncompletetarget") {
            r.oncomplete_target = as<Ref<GameObject>>(opt);
        } else {
            throw Fault("unknown tween option \"" + opt.key + "\"");
        }
    }
    return r;
}

Tweens::Aim Tweens::aim_of(const TweenRequest& r) {
    Aim aim;
    if (r.position) {
        aim.target = *r.position;
        aim.axis[0] = aim.axis[1] = aim.axis[2] = true;
    }
    // Single axes come after position so that they win, whatever their order in the option list:
    // position (1, 2, 3) with x = 5 aims at (5, 2, 3).
    const std::optional<float>* axes[] = {&r.x, &r.y, &r.z};
    for (int a = 0; a < 3; ++a)
        if (*axes[a]) {
            aim.axis[a] = true;
            aim.target[a] = **axes[a];
        }
    return aim;
}

// Parsing comes first, so a Fault leaves the tween list untouched.
void Tweens::request(TweenKind kind, GameObject& object, const TweenArgs& args) { request(kind, object, parse(args)); }

void Tweens::request(TweenKind kind, GameObject& object, const TweenRequest& request) {
    // The weak pointer tells whether the object still exists; the raw one identifies it and gives
    // quick access once that is known.
    Tween t{kind, object.weak_from_this(), &object, request, aim_of(request)};
    t.requested_in = object.engine().frame();
    tweens_.push_back(std::move(t));
    // A tween without delay takes over in the same frame it is requested.
    if (tweens_.back().options.delay <= 0) {
        // The tween is stored before it begins, so a rejected duplicate is still the last entry
        // and can be popped.
        if (!begin(tweens_.back())) tweens_.pop_back();
    }
}

Vec3 Tweens::read(const Tween& t) const {
    const GameObject& o = *t.raw;
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::Punch: return t.options.local ? o.local_position() : o.position();
        case TweenKind::Rotate: return t.options.local ? o.local_rotation() : o.rotation();
        // Scale is local in both read and write, so the local option makes no difference to it.
        case TweenKind::Scale: return o.local_scale();
    }
    return {};
}

// Must use the same space as read for each kind, since values taken by read are blended and
// written back here.
void Tweens::write(Tween& t, const Vec3& v) {
    GameObject& o = *t.raw;
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::Punch: t.options.local ? o.set_local_position(v) : o.set_position(v); break;
        case TweenKind::Rotate: t.options.local ? o.set_local_rotation(v) : o.set_rotation(v); break;
        case TweenKind::Scale: o.set_local_scale(v); break;
    }
}

// Starts a tween after its delay: an identical running request makes it a
// duplicate (dropped); otherwise it replaces running tweens of its kind.
bool Tweens::begin(Tween& t) {
    // Looks for a duplicate before anything is marked done, so a repeated request leaves the
    // running tween undisturbed. Tweens still in their delay are ignored here and below. Expired
    // objects are skipped because a new object may reuse the same address.
    for (auto& other : tweens_) {
        if (&other == &t || other.done || !other.started || other.raw != t.raw || other.kind != t.kind) continue;
        if (other.object.expired()) continue;
        if (other.options == t.options) return false;
    }
    // Replaced tweens stop where they are and send no completion message. They are marked rather
    // than erased, as erasing would move the entry t refers to.
    for (auto& other : tweens_)
        if (&other != &t && other.started && other.raw == t.raw && other.kind == t.kind) other.done = true;

    t.started = true;
    // Read now and not at the request, so a delayed tween sets off from wherever the object has
    // got to.
    t.from = read(t);
    t.to = t.from;
    if (t.kind != TweenKind::Punch)
        for (int a = 0; a < 3; ++a)
            if (t.aim.axis[a]) t.to[a] = t.aim.target[a];
    const std::optional<float>& speed = t.options.speed;
    // Unnamed axes have equal start and end values and add no distance: moving x from 0 to 4 at
    // speed 2 takes 2 s. A speed of zero or less gives duration 0, which update completes at once
    // unless the tween loops. A punch ends where it began, so it goes by time.
    t.duration = speed && t.kind != TweenKind::Punch ? (*speed > 0 ? distance(t.from, t.to) / *speed : 0.0f)
                                                     : t.options.time;
    apply(t, 0);
    return true;
}

void Tweens::apply(Tween& t, float p) {
    if (t.kind == TweenKind::Punch) {
        Vec3 amount{};
        for (int a = 0; a < 3; ++a)
            if (t.aim.axis[a]) amount[a] = t.aim.target[a];
        const Vec3 offset{punch_offset(amount.x, p), punch_offset(amount.y, p), punch_offset(amount.z, p)};
        // The world rotation is read on each call, so the jolt follows an object that turns during
        // the punch. The offset is added to the fixed start position, so it never accumulates.
        const Mat4 turn = Mat4::rotation(t.raw->rotation());
        write(t, t.from + (t.options.local ? offset : turn.transform_vector(offset)));
        return;
    }
    // On the way back of a ping-pong the same curve is retraced: p = 0.25 is eased as 0.75.
    const float shaped = ease(t.options.ease, t.reverse ? 1 - p : p);
    Vec3 v = lerp(t.from, t.to, shaped);
    keep_unnamed_axes(t, v);
    write(t, v);
}

// Axes the request does not name keep what they are now.
void Tweens::keep_unnamed_axes(const Tween& t, Vec3& value) const {
    // Taken from the object and not from t.from, so changes made elsewhere to these axes during
    // the tween survive.
    const Vec3 now = read(t);
    for (int a = 0; a < 3; ++a)
        if (!t.aim.axis[a]) value[a] = now[a];
}

void Tweens::finish(Tween& t) {
    apply(t, 1);
    if (t.kind != TweenKind::Punch) {
        // Writes the end value itself, because easing and interpolating in floats may miss it
        // slightly.
        Vec3 exact = t.reverse ? t.from : t.to;
        keep_unnamed_axes(t, exact);
        write(t, exact);
    }
}

void Tweens::update(const Engine& engine) {
    struct Completion {
        std::weak_ptr<GameObject> target;
        std::string method;
    };
    static thread_local std::vector<Completion> completions;
    completions.clear();

    // Fixed before the loop, so entries appended during it would wait for the next update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.done) continue;
        // The expiry test must come first, since raw may dangle once the object is gone. No
        // completion message is sent in this case.
        if (t.object.expired() || t.raw->destroyed()) {
            t.done = true;
            continue;
        }
        // Elapsed time stands still while any of these holds, so the tween, or its delay, later
        // resumes where it paused.
        if (!t.enabled || !t.raw->is_live() || !engine.running(*t.raw)) continue;
        if (t.requested_in == engine.frame()) continue;  // requested earlier in this frame
        t.elapsed += engine.delta_time_of(*t.raw);
        if (!t.started) {
            // With a delay of 0.5 and 0.52 s elapsed, the tween begins 0.02 s in.
            if (t.elapsed < t.options.delay) continue;
            t.elapsed -= t.options.delay;  // hand the unused time on
            if (!begin(tweens_[i])) {
                tweens_[i].done = true;
                continue;
            }
        }
        Tween& r = tweens_[i];
        // Zero durations are handled apart: the loop below would never end subtracting 0, and the
        // progress would divide by it. A looping one stays listed without finishing.
        if (r.duration <= 0) {
            if (r.options.loop != LoopType::None) continue;
            finish(r);
        } else {
            // A long frame may span several rounds: with duration 1 and 2.25 s elapsed, 0.25 s
            // remains and a ping-pong has turned twice, so it runs forward again. Looping tweens
            // thus never reach finish.
            while (r.elapsed >= r.duration && r.options.loop != LoopType::None) {
                r.elapsed -= r.duration;
                if (r.options.loop == LoopType::PingPong) r.reverse = !r.reverse;
            }
            if (r.elapsed < r.duration) {
                apply(r, static_cast<float>(r.elapsed / r.duration));
                continue;
            }
            finish(r);
        }
        r.done = true;
        if (!r.options.oncomplete.empty()) {
            GameObject* target = r.options.oncomplete_target ? r.options.oncomplete_target.get() : r.raw;
            // Queued and not sent here, because a handler may request tweens and so reallocate
            // tweens_ while r still refers into it.
            completions.push_back({target->weak_from_this(), r.options.oncomplete});
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });

    // The weak pointer is locked for each message, as an earlier handler may have destroyed a
    // later target.
    for (auto& c : completions)
        if (auto target = c.target.lock(); target && !target->destroyed())
            target->engine().send_message_quiet(*target, c.method);
}

// Covers tweens still in their delay too. No completion message follows.
void Tweens::remove_all(const GameObject& object) {
    for (auto& t : tweens_)
        if (t.raw == &object) t.done = true;
}

// Affects only tweens already listed; later requests start enabled. A disabled tween can still be
// replaced, or turn away an identical request.
void Tweens::set_enabled(const GameObject& object, bool enabled) {
    for (auto& t : tweens_)
        if (t.raw == &object) t.enabled = enabled;
}

// Delayed and disabled tweens count as well.
std::size_t Tweens::count(const GameObject& object) const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
        return t.raw == &object && !t.done && !t.object.expired();
    }));
}

// Includes tweens whose object is gone until the next update marks them done.
std::size_t Tweens::running() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.done; }));
}

namespace tween {
// These shorthands go to the tween list of the object's own engine, so objects of different
// engines never share one.
void move_to(GameObject& o, const TweenRequest& r) { o.engine().tweens().request(TweenKind::Move, o, r); }
void rotate_to(GameObject& o, const TweenRequest& r) { o.engine().tweens().request(TweenKind::Rotate, o, r); }
void scale_to(GameObject& o, const TweenRequest& r) { o.engine().tweens().request(TweenKind::Scale, o, r); }
void punch_position(GameObject& o, const TweenRequest& r) { o.engine().tweens().request(TweenKind::Punch, o, r); }
void move_to(GameObject& o, const TweenArgs& a) { o.engine().tweens().request(TweenKind::Move, o, a); }
void rotate_to(GameObject& o, const TweenArgs& a) { o.engine().tweens().request(TweenKind::Rotate, o, a); }
void scale_to(GameObject& o, const TweenArgs& a) { o.engine().tweens().request(TweenKind::Scale, o, a); }
void punch_position(GameObject& o, const TweenArgs& a) { o.engine().tweens().request(TweenKind::Punch, o, a); }
void stop(GameObject& o) { o.engine().tweens().remove_all(o); }
void set_enabled(GameObject& o, bool enabled) { o.engine().tweens().set_enabled(o, enabled); }
}  // namespace tween

}  // namespace engine
