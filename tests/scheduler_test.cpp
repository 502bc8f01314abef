/*
 * Checks when delayed calls, sequences and messages run, and what ends them. Recorder writes a log
 * line from its handlers, and the tests look for those lines in the engine's events. The fixture
 * loads two recorders, steps one frame and clears the events, so a test starts with both
 * components started and an empty record. A test then schedules work, moves game time on through
 * the driver and checks which lines appeared; often a is acted upon while b shows that others are
 * unaffected.
 */
#include <gtest/gtest.h>

#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// Logs what happens to it, so tests can see which handlers ran and when.
class Recorder : public engine::Script {
public:
    static constexpr const char* class_name = "TestRecorder";
    static void reflect(engine::ClassBuilder<Recorder>& c) {
        // These names are what call_method, send_message and invoke go by. wake_up is listed as
        // "Wake", so its registered name differs from its C++ name, and unlisted is left out,
        // which schedule_unlisted relies on.
        c.field("label", &Recorder::label)
            .method("say", &Recorder::say)
            .method("count", &Recorder::count)
            .method("steps", &Recorder::steps)
            .method("broken", &Recorder::broken)
            .method("Wake", &Recorder::wake_up)
            .method("schedule_unlisted", &Recorder::schedule_unlisted);
    }

    std::string label = "r";
    int updates = 0;

    void start() override { log(label + " start"); }
    void update() override { ++updates; }
    void say() { log(label + " said"); }
    void count(int n) { log(label + " " + std::to_string(n)); }
    void broken() {
        log(label + " before");
        // No object has this name, so find raises a fault that leaves the handler. The line after
        // it would show up only if the fault had not stopped the handler.
        find("Nowhere");
        log(label + " after");
    }
    void wake_up() { log(label + " woke"); }
    void unlisted() { log(label + " unlisted"); }
    // Names a method that reflect() does not list.
    void schedule_unlisted() {
        // The fault is raised by this call itself, not half a second later, so the log line below
        // is not reached.
        invoke(&Recorder::unlisted, 0.5);
        log(label + " scheduled");
    }
    engine::Sequence inner() {
        co_await engine::wait_seconds(0.5);
        log(label + " inner");
    }
    // Timeline from the call: step 0 at once, step 1 after 1 s, inner after 1.5 s, step 2 one
    // frame after that. Tests that run for 2 s therefore cover the whole sequence.
    engine::Sequence steps() {
        log(label + " step 0");
        co_await engine::wait_seconds(1);
        log(label + " step 1");
        // Holds this sequence until inner has finished, so its half second adds to the total.
        co_await inner();
        co_await engine::next_frame();
        log(label + " step 2");
    }
};

// Waits zero seconds from its start handler, which runs early in a frame.
class ZeroWaiter : public engine::Script {
public:
    static constexpr const char* class_name = "TestZeroWaiter";
    static void reflect(engine::ClassBuilder<ZeroWaiter>&) {}
    // The frame in which the wait ended; 0 means it has not ended yet.
    std::int64_t resumed_in = 0;
    void start() override { start_sequence(wait_zero()); }
    engine::Sequence wait_zero() {
        co_await engine::wait_seconds(0);
        resumed_in = engine().frame();
    }
};

struct Registered {
    Registered() {
        engine::Registry::global().add<Recorder>();
        engine::Registry::global().add<ZeroWaiter>();
    }
} registered;

const std::string two_recorders = test::scene_with(R"(
    {"name": "a", "components": [{"type": "TestRecorder", "label": "a"}]},
    {"name": "b", "components": [{"type": "TestRecorder", "label": "b"}]})");

// Each test gets a new fixture object and so a new game. Scene 1 holds no recorders and serves as
// the place to load into.
struct SchedulerScene : ::testing::Test {
    test::Game game{{{0, two_recorders}, {1, test::scene_with("")}}};
    // Both pointers lead into the loaded scene, which owns the components. Tests that destroy an
    // object or change the scene use its pointer only before that.
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    void SetUp() override {
        game.load(0);
        game.driver.step();
        a = &game.find("a").get<Recorder>();
        b = &game.find("b").get<Recorder>();
        // Drops the start lines and the event of the first scene load, so that later checks see
        // only what the test caused.
        game.engine.events().clear();
    }
    bool logged(const std::string& line) const { return game.engine.events().contains(engine::EventKind::Log, line); }
};

TEST_F(SchedulerScene, BackToBackWaitsAddUpExactly) {
    game.engine.call_method(*a, "steps");
    EXPECT_TRUE(logged("a step 0"));  // runs at once up to its first wait
    // Read after the call, because the first wait began inside it.
    const double started = game.engine.time();
    EXPECT_TRUE(game.driver.run_until([&] { return logged("a inner"); }, 3));
    // 1 s and 0.5 s must give 1.5 s, with one frame of tolerance. If each of the two waits lost a
    // frame, the total would be about 1.533 s and fail.
    EXPECT_NEAR(game.engine.time() - started, 1.5, 1.0 / 60 + 1e-9);
    game.driver.step();
    EXPECT_TRUE(logged("a step 2"));
}

TEST_F(SchedulerScene, AWaitOfZeroSecondsStillLastsOneFrame) {
    auto& waiter = game.find("a").add<ZeroWaiter>();
    // The start handler runs in this step and begins the wait, so resumed_in must still be 0
    // afterwards.
    game.driver.step();
    const std::int64_t started_in = game.engine.frame();
    EXPECT_EQ(waiter.resumed_in, 0);
    game.driver.step();
    EXPECT_EQ(waiter.resumed_in, started_in + 1);
}

// The game's code names a delayed call's method by its member pointer; the
// call goes by the name the class registered it under.
TEST_F(SchedulerScene, ADelayedCallNamedByMemberPointerCallsTheRegisteredMethod) {
    struct Case {
        const char* what;
        // A plain function pointer, since the member pointers have different types: steps returns
        // a Sequence, the others return nothing. Lambdas without captures convert to it.
        void (*schedule)(Recorder&);
        const char* logged_line;
    };
    const Case cases[] = {
        {"a plain method", [](Recorder& r) { r.invoke(&Recorder::say, 0.5); }, "a said"},
        {"a method registered under another name", [](Recorder& r) { r.invoke(&Recorder::wake_up, 0.5); }, "a woke"},
        {"a sequence", [](Recorder& r) { r.invoke(&Recorder::steps, 0.5); }, "a step 0"},
    };
    for (const Case& c : cases) {
        game.engine.events().clear();
        c.schedule(*a);
        // 0.4 s stays short of the 0.5 s delay, and the further 0.2 s below passes it.
        game.driver.run_for(0.4);
        EXPECT_FALSE(logged(c.logged_line)) << c.what << ": not before its time";
        game.driver.run_for(0.2);
        EXPECT_TRUE(logged(c.logged_line)) << c.what;
        EXPECT_TRUE(game.faults().empty()) << c.what;
    }
}

TEST_F(SchedulerScene, ADelayedCallToAnUnregisteredMethodIsAFaultOfTheHandlerThatAskedForIt) {
    game.engine.send_message(game.find("a"), "schedule_unlisted");
    EXPECT_FALSE(logged("a scheduled"));
    ASSERT_EQ(game.faults().size(), 1u);
    EXPECT_EQ(game.faults()[0],
              "TestRecorder.schedule_unlisted: a method of TestRecorder is called by name but not registered");
    // The refused call must leave nothing in the queue; the run of 1 s that follows confirms it
    // from outside.
    EXPECT_EQ(game.engine.scheduler().pending_calls(), 0u);
    game.driver.run_for(1);
    EXPECT_FALSE(logged("a unlisted"));
}

TEST_F(SchedulerScene, DelayedCallsAndSequencesEndWithTheirObject) {
    a->invoke("say", 0.5);
    game.engine.call_method(*a, "steps");
    b->invoke("say", 0.5);
    // At this point a has a call due at 0.5 s and a sequence due at 1 s. Both would fall within
    // the 2 s run if they outlived their object.
    game.engine.destroy(game.find("a"));
    game.driver.run_for(2);
    EXPECT_FALSE(logged("a said"));
    EXPECT_FALSE(logged("a step 1"));
    EXPECT_TRUE(logged("b said"));
    EXPECT_EQ(game.find_or_null("a"), nullptr);
}

TEST_F(SchedulerScene, DeactivatingAnObjectStopsItsSequencesButNotItsDelayedCalls) {
    game.engine.call_method(*a, "steps");
    a->invoke("say", 0.5);
    // step 0 has already been logged by now. The pending wait is dropped with the sequence, while
    // the call set for 0.5 s still arrives on the inactive object.
    game.find("a").set_active(false);
    game.driver.run_for(2);
    EXPECT_FALSE(logged("a step 1"));
    EXPECT_TRUE(logged("a said"));
}

TEST_F(SchedulerScene, SceneLoadEndsEverythingOfTheOldScene) {
    a->invoke("say", 0.5);
    game.engine.call_method(*b, "steps");
    game.engine.load_scene(1);
    game.driver.step();
    EXPECT_EQ(game.engine.scene_index(), 1);
    game.driver.run_for(2);
    EXPECT_FALSE(logged("a said"));
    EXPECT_FALSE(logged("b step 1"));
    // Missing log lines could also mean sequences that are merely stuck, so the count must be zero
    // as well.
    EXPECT_EQ(game.engine.scheduler().running_sequences(), 0u);
}

TEST_F(SchedulerScene, KeptAliveObjectsSurviveTheLoadWithTheirSequences) {
    // Marked before the load is asked for. a is not marked and goes away with the old scene.
    game.engine.keep_alive(game.find("b"));
    game.engine.call_method(*b, "steps");
    game.engine.load_scene(1);
    EXPECT_EQ(game.engine.scene_index(), 0);  // the load waits for the end of the frame
    game.driver.step();
    EXPECT_EQ(game.engine.scene_index(), 1);
    EXPECT_EQ(game.find_or_null("a"), nullptr);
    ASSERT_NE(game.find_or_null("b"), nullptr);
    game.driver.run_for(2);
    EXPECT_TRUE(logged("b step 2"));
    // One entry only: the load of scene 0 was cleared in SetUp.
    EXPECT_EQ(game.engine.events().lines(engine::EventKind::Scene), std::vector<std::string>{"1"});
}

TEST_F(SchedulerScene, AFaultStopsOnlyTheHandlerThatHitIt) {
    game.engine.send_message(game.find("a"), "broken");
    // Sent after a has faulted, to show that a later message to another object still gets through.
    game.engine.send_message(game.find("b"), "say");
    EXPECT_TRUE(logged("a before"));
    EXPECT_FALSE(logged("a after"));
    EXPECT_TRUE(logged("b said"));
    ASSERT_EQ(game.faults().size(), 1u);
    EXPECT_EQ(game.faults()[0], "TestRecorder.broken: no active object named \"Nowhere\"");
    const int before = a->updates;
    game.driver.step();
    EXPECT_EQ(a->updates, before + 1);  // the game carries on
}

TEST_F(SchedulerScene, MessagesNeedAReceiverWithTheRightArgument) {
    EXPECT_TRUE(game.engine.send_message(game.find("a"), "count", 3));
    EXPECT_TRUE(logged("a 3"));
    // count takes a number, so a message without one finds no receiver, just like a name that no
    // component has.
    EXPECT_FALSE(game.engine.send_message(game.find("a"), "count"));
    EXPECT_FALSE(game.engine.send_message(game.find("a"), "nothing"));
    EXPECT_EQ(game.log_lines().back(), "error: SendMessage nothing has no receiver on \"a\"");
}

TEST_F(SchedulerScene, ComponentAddedAtRunTimeStartsBeforeItsFirstFrame) {
    auto& added = game.find("b").add<Recorder>();
    // Set after add has returned. The line "late start" therefore proves that start waited for the
    // next step; run inside add, it would have logged the default label "r".
    added.label = "late";
    EXPECT_EQ(added.updates, 0);
    game.driver.step();
    EXPECT_TRUE(logged("late start"));
    EXPECT_EQ(added.updates, 1);
}

TEST_F(SchedulerScene, HandlersRunOnlyOnLiveObjectsAndEnabledComponents) {
    const int a_before = a->updates, b_before = b->updates;
    // Two different switches: a loses only its component, b its whole object. Neither may be
    // updated in the three frames that follow.
    a->set_enabled(false);
    game.find("b").set_active(false);
    game.driver.step(3);
    EXPECT_EQ(a->updates, a_before);
    EXPECT_EQ(b->updates, b_before);
    EXPECT_EQ(game.find_or_null("b"), nullptr);  // lookups find active objects only
}

}  // namespace
