/*
 * Checks easing curves and tweens by letting simulated time pass and reading back transforms or
 * the log. A test makes its request between frames, runs the driver for part of the duration,
 * looks at the value on the way, then runs slightly past the end and looks at the final one. The
 * small extra time matters because progress is only seen at whole frames of 1/60 s. Completion
 * tests use a small script that writes its object's name to the log, so the log tells both that a
 * call came and where it landed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/script/script.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/tween.hpp"
#include "tests/support/game_fixture.hpp"

using engine::Ease;
using engine::Vec3;
namespace tween = engine::tween;

namespace {

class Finisher : public engine::Script {
public:
    static constexpr const char* class_name = "TestFinisher";
    static void reflect(engine::ClassBuilder<Finisher>& c) {
        // Completion options such as "Arrived" are plain strings, so both methods are registered
        // under the names that the tests pass.
        c.method("Arrived", &Finisher::Arrived).method("Settle", &Finisher::Settle);
    }
    void Arrived() { log(game_object().name() + " arrived"); }
    // A coroutine: its line comes half a second after the call, so a log still empty right after
    // the tween ends shows that the sequence is waiting on game time.
    engine::Sequence Settle() {
        co_await engine::wait_seconds(0.5);
        log(game_object().name() + " settled");
    }
};

// The namespace-scope object registers the script during static initialisation, before any test
// loads a scene that names "TestFinisher".
struct Registered {
    Registered() { engine::Registry::global().add<Finisher>(); }
} registered;

struct EaseCase {
    const char* name;
    float t;
    float expected;
};

TEST(Easing, CurvesByNameAtKeyPoints) {
    // The values follow from the formulas: easeOutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
    // easeOutExpo at 0.1 is 1 - 2^-1 = 0.5. At 1.0 the bare exponential would give 1 - 2^-10,
    // about 0.999, which the tolerance rejects, so the curve has to end on exactly 1. The
    // capitalised row holds the lookup to ignoring case.
    const EaseCase cases[] = {
        {"linear", 0.25f, 0.25f},
        {"easeOutQuad", 0.5f, 0.75f},
        {"easeInQuad", 0.5f, 0.25f},
        {"easeInOutQuad", 0.25f, 0.125f},
        {"easeOutSine", 0.5f, std::sin(3.14159265f / 4)},
        {"easeOutExpo", 0.1f, 1 - std::pow(2.0f, -1.0f)},
        {"easeOutExpo", 1.0f, 1.0f},
        {"easeOutElastic", 0.0f, 0.0f},
        {"easeOutElastic", 0.075f, 1.0f},  // the sine crosses zero here
        {"easeOutElastic", 1.0f, 1.0f},
        {"easeOutBounce", 1.0f, 1.0f},
        {"easeInOutCubic", 0.5f, 0.5f},
        {"EASEOUTCUBIC", 0.5f, 0.875f},
        {"easeInBack", 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        auto curve = engine::ease_by_name(c.name);
        ASSERT_TRUE(curve) << c.name;
        EXPECT_NEAR(engine::ease(*curve, c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    }
    // An unknown name gives an empty result here; it becomes a thrown Fault only when a tween
    // request uses it.
    EXPECT_FALSE(engine::ease_by_name("wobbly"));
}

// One box at the origin in a tiny scene, stepped at 60 frames a second.
struct TweenScene : ::testing::Test {
    test::Game game{{{0, test::scene_with(R"({"name": "box"})")}}};
    engine::GameObject* box = nullptr;
    // The fixture is built anew for each test, so the clock, the box and its tweens never carry
    // over. The pointer is set only once the scene is loaded.
    void SetUp() override {
        game.load(0);
        box = &game.find("box");
    }
    // Requests made between frames count from the next frame's time on.
    void seconds(double s) { game.driver.run_for(s); }
};

TEST_F(TweenScene, MoveReachesTheExactTargetAndKeepsOtherAxes) {
    box->set_position({0, 2, 1});
    tween::move_to(*box, {{"x", 3.0}, {"time", 0.5}, {"easetype", "linear"}});
    seconds(0.25);
    // Three units in 0.5 s is 0.1 a frame, so the tolerance allows for one frame of slip.
    EXPECT_NEAR(box->position().x, 1.5f, 0.11f);
    seconds(0.3);
    // Compared exactly: the last step must land on the target itself, and y and z, which the
    // request left out, must be untouched.
    EXPECT_EQ(box->position(), (Vec3{3, 2, 1}));
    EXPECT_EQ(game.engine.tweens().count(*box), 0u);
}

TEST_F(TweenScene, DefaultsAreOneSecondOfEaseOutExpo) {
    tween::move_to(*box, {{"x", 1.0}});
    seconds(0.5);
    // Halfway through the curve is already at 1 - 2^-5, about 0.969.
    EXPECT_NEAR(box->position().x, engine::ease(Ease::EaseOutExpo, 0.5f), 0.03f);
    seconds(0.52);
    EXPECT_FLOAT_EQ(box->position().x, 1.0f);
}

TEST_F(TweenScene, NewTweenOfSameKindTakesOverFromTheCurrentValue) {
    tween::move_to(*box, {{"x", 10.0}, {"time", 1.0}, {"easeType", "linear"}});
    seconds(0.5);
    const float halfway = box->position().x;
    tween::move_to(*box, {{"y", 1.0}, {"time", 1.0}, {"easeType", "linear"}});
    seconds(1.1);
    // Had the first move gone on, x would have reached 10 by now.
    EXPECT_FLOAT_EQ(box->position().x, halfway);  // the first move stopped where it was
    EXPECT_FLOAT_EQ(box->position().y, 1.0f);
}

TEST_F(TweenScene, IdenticalRequestWhileRunningIsDropped) {
    const engine::TweenArgs args{{"x", 2.0}, {"time", 1.0}, {"easeType", "linear"}};
    tween::move_to(*box, args);
    seconds(0.5);
    tween::move_to(*box, args);  // would restart the clock if it were taken
    seconds(0.52);
    // The first request ends at 1 s. A restart at 0.5 s would have begun from x = 1 and stood near
    // 1.5 here.
    EXPECT_FLOAT_EQ(box->position().x, 2.0f);
    EXPECT_EQ(game.engine.tweens().count(*box), 0u);
}

TEST_F(TweenScene, LoopRestartsAndPingPongSwingsBack) {
    // A speed of 90 over 90 degrees makes each lap 1 s, so 1.5 s is halfway through the second
    // lap, at -45.
    tween::rotate_to(*box, {{"z", -90.0}, {"loopType", "loop"}, {"speed", 90.0}, {"easeType", "linear"}});
    seconds(1.5);
    EXPECT_NEAR(box->rotation().z, -45.0f, 2.0f);

    auto& other = game.engine.create_object("other");
    tween::scale_to(other, {{"x", 2.0}, {"time", 1.0}, {"looptype", "pingPong"}, {"easeType", "linear"}});
    seconds(1.5);
    // Out from 1 to 2 in the first second, then back: 1.5 at 1.5 s and 1 again at 2 s.
    EXPECT_NEAR(other.local_scale().x, 1.5f, 0.05f);
    seconds(0.5);
    EXPECT_NEAR(other.local_scale().x, 1.0f, 0.05f);
}

TEST_F(TweenScene, SpeedSetsTheDurationFromTheDistance) {
    // 0.02 units at 0.1 units per second: 0.2 s per leg.
    tween::scale_to(*box, {{"x", 0.98}, {"speed", 0.1}, {"easeType", "linear"}});
    seconds(0.1);
    EXPECT_NEAR(box->local_scale().x, 0.99f, 0.002f);
    seconds(0.12);
    EXPECT_FLOAT_EQ(box->local_scale().x, 0.98f);
}

TEST_F(TweenScene, RotationAnglesArePlainNumbers) {
    // Three whole turns equal no turn at all if angles are wrapped, so this fails if the tween
    // takes the shortest way round.
    tween::rotate_to(*box, {{"z", -1080.0}, {"time", 1.0}, {"easeType", "linear"}});
    seconds(0.5);
    EXPECT_NEAR(box->rotation().z, -540.0f, 20.0f);
    seconds(0.52);
    EXPECT_FLOAT_EQ(box->rotation().z, -1080.0f);
}

TEST_F(TweenScene, DelayWaitsBeforeTakingOver) {
    tween::move_to(*box, {{"x", 1.0}, {"delay", 0.5}, {"time", 0.5}, {"easeType", "linear"}});
    seconds(0.45);
    EXPECT_FLOAT_EQ(box->position().x, 0.0f);
    // The total is now 1.05 s, just past the 0.5 s delay plus the 0.5 s move.
    seconds(0.6);
    EXPECT_FLOAT_EQ(box->position().x, 1.0f);
}

TEST_F(TweenScene, PunchSpringsAlongTheFormulaAndEndsWhereItStarted) {
    box->set_position({1, 1, 0});
    tween::punch_position(*box, {{"x", 0.5}, {"time", 1.0}});
    seconds(0.1);
    const float progress = float(game.engine.time());  // requested at t = 0 with a 1 s duration
    // A decaying sine with a period of 0.3: at progress 0.1 it gives 1 + 0.5 * 0.5 * 0.866, about
    // 1.217.
    const float expected = 1 + 0.5f * std::pow(2.0f, -10 * progress) * std::sin(2 * 3.14159265f * progress / 0.3f);
    EXPECT_NEAR(box->position().x, expected, 1e-4f);
    seconds(1.0);
    EXPECT_EQ(box->position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenScene, RemovedOrDisabledTweenStopsWhereItIs) {
    tween::move_to(*box, {{"x", 10.0}, {"time", 1.0}, {"easeType", "linear"}});
    seconds(0.5);
    tween::set_enabled(*box, false);
    const float held = box->position().x;
    seconds(0.5);
    EXPECT_FLOAT_EQ(box->position().x, held);
    // Stopping also removes a tween that is disabled, not just one that is running.
    tween::stop(*box);
    EXPECT_EQ(game.engine.tweens().count(*box), 0u);
}

TEST(TweenCompletion, CallsTheMethodOnTheTargetAndStartsSequences) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "box", "components": [{"type": "TestFinisher"}]},
        {"name": "panel", "components": [{"type": "TestFinisher"}]})")}});
    game.load(0);
    auto& box = game.find("box");
    tween::move_to(box, {{"x", 1.0}, {"time", 0.5}, {"oncomplete", "Arrived"}});
    // Move and scale are different kinds, so both run on the box together. The scale's completion
    // goes to the panel, and the logged name proves it.
    tween::scale_to(box, {{"x", 2.0}, {"time", 0.5}, {"oncomplete", "Settle"}, {"oncompletetarget", game.find("panel")}});
    game.driver.run_for(0.45);
    EXPECT_TRUE(game.log_lines().empty());
    game.driver.run_for(0.1);
    // At 0.55 s both tweens are over, but Settle has only begun its wait; its line is due at about
    // 1 s.
    EXPECT_EQ(game.log_lines(), std::vector<std::string>{"box arrived"});
    game.driver.run_for(0.5);
    EXPECT_EQ(game.log_lines(), (std::vector<std::string>{"box arrived", "panel settled"}));
}

// The game's typed requests and the option lists of data are one request:
// each pair moves two boxes alike, frame for frame, and the typed one asked
// again while the other runs is dropped as a duplicate (taken, it would
// start the box's tween over).
TEST(TweenRequests, ATypedRequestIsTheSameTweenAsItsOptionList) {
    struct Case {
        const char* what;
        engine::TweenKind kind;
        engine::TweenArgs options;
        engine::TweenRequest typed;
    };
    const Case cases[] = {
        {"one axis, the defaults", engine::TweenKind::Move, {{"x", 2.0}}, {.x = 2}},
        {"a position, local, eased", engine::TweenKind::Move,
         {{"position", Vec3{1, 2, 0}}, {"islocal", true}, {"time", 0.5}, {"easeType", "easeOutQuad"}},
         {.position = Vec3{1, 2, 0}, .time = 0.5f, .ease = Ease::EaseOutQuad, .local = true}},
        {"a delay", engine::TweenKind::Move, {{"y", -1.0}, {"delay", 0.25}, {"EASETYPE", "linear"}},
         {.y = -1, .delay = 0.25f, .ease = Ease::Linear}},
        {"a speed and a loop", engine::TweenKind::Rotate,
         {{"z", -90.0}, {"loopType", "loop"}, {"speed", 90.0}, {"easeType", "linear"}},
         {.z = -90, .speed = 90, .ease = Ease::Linear, .loop = engine::LoopType::Loop}},
        {"a ping-pong", engine::TweenKind::Scale, {{"x", 2.0}, {"y", 2.0}, {"looptype", "pingpong"}, {"time", 0.4}},
         {.x = 2, .y = 2, .time = 0.4f, .loop = engine::LoopType::PingPong}},
        {"a punch", engine::TweenKind::Punch, {{"y", -0.5}, {"time", 0.8}}, {.y = -0.5f, .time = 0.8f}},
    };
    // All three local parts are compared, so a request that changes the wrong one is caught too.
    auto state = [](const engine::GameObject& o) {
        return std::array{o.local_position(), o.local_rotation(), o.local_scale()};
    };
    for (const Case& c : cases) {
        // Alike boxes on alike trays, so that local and world places differ.
        test::Game game{{{0, test::scene_with(R"(
            {"name": "trayA", "position": [1, 1, 0], "children": [{"name": "a"}]},
            {"name": "trayB", "position": [1, 1, 0], "children": [{"name": "b"}]})")}}};
        game.load(0);
        auto& a = game.find("a");
        auto& b = game.find("b");
        game.engine.tweens().request(c.kind, a, c.options);
        game.engine.tweens().request(c.kind, b, c.typed);
        const auto at_rest = state(a);
        bool moved = false;
        // Ninety frames are 1.5 s, enough for the longest single run here (0.25 s delay plus the
        // default second) and for the loops to turn over.
        for (int frame = 0; frame < 90; ++frame) {
            // The running tween on this box came from the option list, so the duplicate check has
            // to match across the two forms.
            if (frame == 30) game.engine.tweens().request(c.kind, a, c.typed);
            game.driver.step();
            ASSERT_EQ(state(a), state(b)) << c.what << " at frame " << frame;
            moved = moved || state(a) != at_rest;
        }
        // Without this, two boxes that both stood still would pass as alike.
        EXPECT_TRUE(moved) << c.what;
    }
}

TEST(TweenRequests, ATypedRequestNamesItsCompletionByMemberPointer) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "box"},
        {"name": "panel", "components": [{"type": "TestFinisher"}]})")}});
    game.load(0);
    // The box has no script of its own, so the call can only land through the target. A misspelt
    // member pointer fails to compile, unlike a misspelt string.
    tween::move_to(game.find("box"), {.x = 1,
                                      .time = 0.5f,
                                      .oncomplete = engine::method_name(&Finisher::Settle),
                                      .oncomplete_target = game.find("panel").ref()});
    game.driver.run_for(0.55);
    EXPECT_TRUE(game.log_lines().empty());
    game.driver.run_for(0.5);
    EXPECT_EQ(game.log_lines(), std::vector<std::string>{"panel settled"});
}

// An unknown key, text where a number belongs and an unknown curve each throw from the request
// itself, not from a later frame.
TEST_F(TweenScene, BadOptionsStopTheRequestWithAFault) {
    EXPECT_THROW(tween::move_to(*box, {{"colour", 1.0}}), engine::Fault);
    EXPECT_THROW(tween::move_to(*box, {{"x", "far"}}), engine::Fault);
    EXPECT_THROW(tween::move_to(*box, {{"easeType", "wobbly"}}), engine::Fault);
}

}  // namespace
