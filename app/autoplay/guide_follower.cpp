#include "app/autoplay/guide_follower.hpp"

#include "app/scripted/choices.hpp"

#include <cmath>
#include <numbers>
#include <sstream>

namespace autoplay {

namespace {

// The arrow has gone elsewhere, not only bobbed, once what it points at is this far.
constexpr float moved_elsewhere = 0.5f;

std::string point_text(const engine::Vec3& p) {
    std::ostringstream text;
    text.precision(3);
    text << '(' << p.x << ", " << p.y << ')';
    return text.str();
}

std::string what_shows(const Sight& sight) {
    if (const auto at = pointed_at(sight)) return "the guide arrow pointed at " + point_text(*at);
    if (sight.live_buttons.empty()) return "no guide arrow and no live button showed";
    return "no guide arrow showed, and " + std::to_string(sight.live_buttons.size()) + " live buttons";
}

}  // namespace

// A finger down on the screen, lifted at the latest when it goes out of
// scope (the scene led on while it was down).
class Finger {
public:
    Finger(engine::HeadlessDriver& driver, const engine::Vec3& at) : driver_(driver) { driver_.press(at); }
    ~Finger() {
        if (down_) driver_.release();
    }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void move(const engine::Vec3& to) { driver_.move(to); }
    void lift() {
        driver_.release();
        down_ = false;
    }

private:
    engine::HeadlessDriver& driver_;
    bool down_ = true;
};

GuideFollower::GuideFollower(engine::Engine& engine, const scripted::Host& host, double fps, scripted::OutputLines& out,
                             std::mt19937& random, FollowPace pace)
    : engine_(engine), host_(host), out_(out), random_(random), pace_(pace), driver_(engine, fps) {}

std::optional<std::string> GuideFollower::play(const std::function<bool()>& stop) {
    stop_ = stop;
    steps_ = 0;
    Sight last = look(engine_);
    double changed_at = engine_.time();
    int tries = 0;  // touches at the arrow with the same sight
    bool watched_for_hint = false;
    while (!stop_()) {
        const Sight sight = settled_look();
        if (stop_()) break;
        if (!same_sight(sight, last)) {
            last = sight;
            changed_at = engine_.time();
            tries = 0;
            watched_for_hint = false;
        } else if (const double unchanged = engine_.time() - changed_at; unchanged > pace_.stall_seconds) {
            std::ostringstream why;
            why << "the guide did not lead on: " << what_shows(sight) << ", and following it changed nothing for "
                << int(unchanged) << " s";
            return why.str();
        }
        // A drag hint shows the way; else a touch at the arrow. Where that did
        // nothing, a child waits a moment and watches for a hint; then a
        // fingertip being wide, it touches again a little further the way
        // the arrow points, and again at the tip.
        if (sight.hint) {
            follow_hint(*sight.hint);
        } else if (sight.arrow_tip && tries > 0 && !watched_for_hint) {
            watched_for_hint = true;
            watch_for_hint();
        } else if (sight.arrow_tip) {
            follow_arrow(sight, pace_.fingertip * float(tries++ % 3));
        } else if (!sight.live_buttons.empty() && engine_.time() - changed_at >= pace_.patience_seconds) {
            tap_button(sight.live_buttons);
        } else {
            pass(pace_.settle_seconds);
        }
    }
    return std::nullopt;
}

bool GuideFollower::step() {
    if (stop_()) return false;
    host_.step_frame();
    return !stop_();
}

bool GuideFollower::pass(double seconds) {
    const double end = engine_.time() + seconds;
    while (engine_.time() < end)
        if (!step()) return false;
    return true;
}

Sight GuideFollower::settled_look() {
    Sight seen = look(engine_);
    double still_since = engine_.time();
    const double limit = engine_.time() + pace_.settle_limit;
    while (engine_.time() - still_since < pace_.settle_seconds && engine_.time() < limit) {
        if (!step()) break;
        Sight now = look(engine_);
        if (!same_sight(now, seen)) {
            seen = std::move(now);
            still_since = engine_.time();
        }
    }
    return seen;
}

void GuideFollower::follow_arrow(const Sight& sight, float past) {
    ++steps_;
    const engine::Vec3 tip = *sight.arrow_tip;
    const engine::Vec3 at = *pointed_at(sight, past);
    Finger finger(driver_, at);
    if (!pass(pace_.tap_seconds)) return;
    std::optional<engine::Vec3> went = arrow_gone_from(tip);
    // Some things are taken up only once the finger moves: a small lift up
    // and back, as a child picks a thing up.
    const engine::Vec3 lifted = at + engine::Vec3{0, pace_.nudge, 0};
    if (!went) {
        if (!glide(finger, at, lifted, pace_.nudge_seconds)) return;
        went = arrow_gone_from(tip);
        if (!went && !glide(finger, lifted, at, pace_.nudge_seconds)) return;
    }
    if (!went) {
        finger.lift();
        step();
        report("tap", "what the guide arrow points at", at);
        return;
    }
    // The arrow shows where what the finger holds must go: carry it there,
    // and hold it there until the arrow moves on. Where holding still does
    // not do it, the finger works round that place, as a child stirs or
    // spreads what it has brought.
    if (!glide(finger, at, *went, pace_.carry_seconds)) return;
    // The circles start at the arrow's tip and go round the place it points at.
    const engine::Vec3 way = look(engine_).arrow_direction;
    const engine::Vec3 round_about = *went + way * pace_.work_reach;
    const double start = engine_.time();
    while (engine_.time() < start + pace_.hold_limit) {
        if (arrow_gone_from(*went)) break;
        const double working = engine_.time() - start - pace_.hold_still_seconds;
        if (working > 0) {
            const float turn = float(2 * std::numbers::pi * working / pace_.work_round_seconds);
            const float c = std::cos(turn), s = std::sin(turn);
            const engine::Vec3 back = way * -pace_.work_reach;  // from the middle to the tip
            finger.move(round_about + engine::Vec3{back.x * c - back.y * s, back.x * s + back.y * c, 0});
        }
        if (!step()) return;
    }
    finger.lift();
    step();
    report("drag", "what the guide arrow points at, then where it went while held", at, went);
}

void GuideFollower::watch_for_hint() {
    const Sight before = look(engine_);
    const double until = engine_.time() + pace_.hint_wait_seconds;
    while (engine_.time() < until) {
        const Sight now = look(engine_);
        if (now.hint || !same_sight(now, before)) return;
        if (!step()) return;
    }
}

void GuideFollower::follow_hint(const HintWay& hint) {
    ++steps_;
    const engine::Vec3 start{hint.start.x, hint.start.y, 0}, end{hint.end.x, hint.end.y, 0};
    const auto on_the_way = [&](float p) { return game::hint_point(hint.shape, start, end, p); };
    Finger finger(driver_, start);
    if (!step()) return;
    const bool tool_work = hint.shape != game::HintShape::line;
    const float travel = tool_work ? game::travel_share : 1.0f;
    if (!trace(finger, on_the_way, 0, travel, pace_.carry_seconds)) return;
    // There until the guide moves on; tool work repeats the hand's motion.
    const std::optional<engine::Vec3> held_tip = look(engine_).arrow_tip;
    const auto moved_on = [&] {
        const Sight now = look(engine_);
        if (!held_tip) return now.arrow_tip.has_value();
        return !now.arrow_tip || distance_in_plane(*now.arrow_tip, *held_tip) >= moved_elsewhere;
    };
    const double until = engine_.time() + (tool_work ? pace_.hold_limit : pace_.hold_line_seconds);
    while (engine_.time() < until && !moved_on()) {
        if (tool_work) {
            if (!trace(finger, on_the_way, game::travel_share, 1, pace_.work_round_seconds, moved_on)) return;
        } else if (!step()) {
            return;
        }
    }
    finger.lift();
    step();
    report("drag", std::string("the drag hint's way (") + game::hint_shape_name(hint.shape) + ")", start, end);
}

bool GuideFollower::trace(Finger& finger, const std::function<engine::Vec3(float)>& way, float from, float to,
                          double seconds, const std::function<bool()>& enough) {
    const int frames = std::max(1, int(std::lround(seconds / driver_.frame_time())));
    for (int k = 1; k <= frames; ++k) {
        finger.move(way(std::lerp(from, to, float(k) / float(frames))));
        if (!step()) return false;
        if (enough && enough()) return true;
    }
    return true;
}

std::optional<engine::Vec3> GuideFollower::arrow_gone_from(const engine::Vec3& tip) const {
    const Sight now = look(engine_);
    if (now.arrow_tip && distance_in_plane(*now.arrow_tip, tip) >= moved_elsewhere) return now.arrow_tip;
    return std::nullopt;
}

bool GuideFollower::glide(Finger& finger, const engine::Vec3& from, const engine::Vec3& to, double seconds) {
    const int frames = std::max(1, int(std::lround(seconds / driver_.frame_time())));
    for (int k = 1; k <= frames; ++k) {
        const float f = float(k) / float(frames);
        finger.move({std::lerp(from.x, to.x, f), std::lerp(from.y, to.y, f), 0});
        if (!step()) return false;
    }
    return true;
}

void GuideFollower::tap_button(const std::vector<engine::Vec3>& buttons) {
    ++steps_;
    const engine::Vec3 at = buttons[scripted::pick_index(random_, buttons.size())];
    Finger finger(driver_, at);
    if (!pass(pace_.tap_seconds)) return;
    finger.lift();
    step();
    report("tap", "one of " + std::to_string(buttons.size()) + " live buttons, with no guide arrow in view", at);
}

void GuideFollower::report(const std::string& did, const std::string& read, const engine::Vec3& at,
                           const std::optional<engine::Vec3>& to) {
    scripted::Json step;
    step["scene"] = engine_.scene_index();
    step["number"] = steps_;
    step["did"] = did;
    step["read"] = read;
    step["at"] = scripted::to_json(engine::Vec3{at.x, at.y, 0});
    if (to) step["to"] = scripted::to_json(engine::Vec3{to->x, to->y, 0});
    out_.report(engine_, "follow", step);
}

}  // namespace autoplay
