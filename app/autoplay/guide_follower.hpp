#pragma once
// The guide follower: plays a scene as a child who cannot read, from what
// the screen shows alone (guide_sight.hpp). A finger goes down where the
// arrow's tip points; when the arrow leaves for another place while the
// finger is down (or once the finger has lifted what it holds a little),
// the finger carries what it holds there and keeps it there until the
// arrow moves on again; when the arrow stays, the finger lifts: a tap. When
// that did nothing, it watches a moment for the drag hint, and a hint that
// shows is followed from its start to its end, its stirring, spreading or
// rubbing repeated until the guide moves on. Where no arrow shows, it waits
// like a child, then taps one of the live buttons, picked by the seed.
//
// It stops, saying where, when following what the screen shows changes
// nothing on it for a long time: the guide does not lead on.
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "app/autoplay/guide_sight.hpp"
#include "app/scripted/output_lines.hpp"
#include "app/scripted/scripted_play.hpp"
#include "engine/platform/headless.hpp"

namespace autoplay {

struct FollowPace {
    // What shows is read once it has kept still this long (game seconds).
    double settle_seconds = 0.25;
    // The longest wait for a moving arrow or button to keep still.
    double settle_limit = 2;
    // Half a fingertip's width in world units: a touch at the arrow's tip
    // that does nothing is tried again this far past it, then twice as far.
    float fingertip = 0.25f;
    // How long a finger stays down on the arrow's tip before it lets go, if
    // the arrow stays: a tap.
    double tap_seconds = 0.2;
    // When the arrow stays, the finger lifts what it holds this far up and
    // back, in this time each way, to see whether the arrow goes elsewhere.
    float nudge = 0.4f;
    double nudge_seconds = 0.15;
    // The time of the finger's way to where the arrow went.
    double carry_seconds = 0.6;
    // The longest hold there, when the arrow does not move on.
    double hold_limit = 8;
    // Held still that long, the finger works round the place: circles of
    // this reach, each in this time.
    double hold_still_seconds = 1;
    float work_reach = 0.6f;
    double work_round_seconds = 1.2;
    // A touch at the arrow that did nothing: this long untouched, watching for
    // a drag hint (which shows after two idle seconds).
    double hint_wait_seconds = 2.6;
    // The longest hold at the end of a hint's straight way, until the guide
    // moves on (a bowl pours while it is held there).
    double hold_line_seconds = 4;
    // With no arrow in view, a child waits this long before tapping a button.
    double patience_seconds = 4;
    // What shows has not changed for this long however it was followed: the
    // guide does not lead on. Longer than the longest wait of a stage (the
    // oven bakes for 20 s).
    double stall_seconds = 30;
};

class Finger;

class GuideFollower {
public:
    GuideFollower(engine::Engine& engine, const scripted::Host& host, double fps, scripted::OutputLines& out,
                  std::mt19937& random, FollowPace pace = {});

    // Plays the loaded scene until `stop` holds. Returns why it stopped first
    // when the guide does not lead on: what showed, and for how long.
    std::optional<std::string> play(const std::function<bool()>& stop);

    // The touches taken since the scene started.
    int steps() const { return steps_; }

private:
    // Steps frames until what shows has kept still (or the settle limit).
    Sight settled_look();
    // Steps frames for a while; false once the play must stop.
    bool pass(double seconds);
    bool step();

    // A touch `past` beyond the arrow's tip.
    void follow_arrow(const Sight& sight, float past);
    // The finger takes the hinted thing and goes the hint's way; tool work
    // goes on round the end until the guide moves on.
    void follow_hint(const HintWay& hint);
    // Waits untouched, as a child watching, for a hint or another sight.
    void watch_for_hint();
    // Moves the finger along `way` from progress `from` to `to`; stops early
    // once `enough` holds. False once the play must stop.
    bool trace(Finger& finger, const std::function<engine::Vec3(float)>& way, float from, float to, double seconds,
               const std::function<bool()>& enough = {});
    // The arrow's tip now, when it has gone elsewhere from `tip`.
    std::optional<engine::Vec3> arrow_gone_from(const engine::Vec3& tip) const;
    // Moves the finger in a straight line; false once the play must stop.
    bool glide(Finger& finger, const engine::Vec3& from, const engine::Vec3& to, double seconds);
    void tap_button(const std::vector<engine::Vec3>& buttons);
    void report(const std::string& did, const std::string& read, const engine::Vec3& at,
                const std::optional<engine::Vec3>& to = std::nullopt);

    engine::Engine& engine_;
    const scripted::Host& host_;
    scripted::OutputLines& out_;
    std::mt19937& random_;
    FollowPace pace_;
    engine::HeadlessDriver driver_;
    std::function<bool()> stop_;
    int steps_ = 0;
};

}  // namespace autoplay
