// The stage clock and the UI clock: pausing the stage holds everything on
// it while what runs on the UI clock goes on.
#include <gtest/gtest.h>

#include <string>

#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// Starts one of each kind of timed work on its own object: a tween, a
// delayed call, a timed sequence, an animation; counts its frames.
class ClockProbe : public engine::Script {
public:
    static constexpr const char* class_name = "TestClockProbe";
    static void reflect(engine::ClassBuilder<ClockProbe>& c) { c.method("ping", &ClockProbe::ping); }

    int updates = 0;
    double frame_seconds = 0;

    void start() override {
        engine::tween::move_to(game_object(), {{"x", 4.0}, {"time", 1.0}, {"easeType", "linear"}});
        invoke("ping", 0.5);
        start_sequence(steps());
    }
    void update() override {
        ++updates;
        frame_seconds += delta_time();
    }
    void ping() { log(game_object().name() + " ping"); }
    engine::Sequence steps() {
        co_await engine::wait_seconds(0.5);
        log(game_object().name() + " step");
    }
};

struct Registered {
    Registered() { engine::Registry::global().add<ClockProbe>(); }
} registered;

const std::string probes = test::scene_with(R"(
    {"name": "stage", "components": [{"type": "TestClockProbe"},
        {"type": "Animation", "length": 1, "tracks": [{"property": "rotation.z", "keys": [[0, 0], [1, 90]]}]}]},
    {"name": "ui", "clock": "ui", "children": [{"name": "panel", "components": [{"type": "TestClockProbe"},
        {"type": "Animation", "length": 1, "tracks": [{"property": "rotation.z", "keys": [[0, 0], [1, 90]]}]}]}]})");

struct TwoClocks : ::testing::Test {
    test::Game game{{{0, probes}}};
    void SetUp() override {
        game.load(0);
        game.engine.pause_stage(true);  // before the first frame: nothing of the stage has run
        game.driver.run_for(1);
    }
    const ClockProbe& probe(const std::string& name) const { return game.find(name).get<ClockProbe>(); }
    bool logged(const std::string& line) const { return game.engine.events().contains(engine::EventKind::Log, line); }
};

}  // namespace

TEST_F(TwoClocks, APausedStageHoldsItsWorkWhileTheUiClockGoesOn) {
    // The panel is a child: it runs on its root's clock.
    EXPECT_EQ(game.find("panel").clock(), engine::Clock::Ui);
    EXPECT_TRUE(logged("panel ping"));
    EXPECT_TRUE(logged("panel step"));
    // The tween counts from the frame after the start handler asked for it.
    EXPECT_NEAR(game.find("panel").position().x, 4.0f * 59 / 60, 1e-4f);
    EXPECT_FLOAT_EQ(game.find("panel").local_rotation().z, 90);
    EXPECT_EQ(probe("panel").updates, 60);
    EXPECT_NEAR(probe("panel").frame_seconds, 1, 1e-9);

    EXPECT_FALSE(logged("stage ping"));
    EXPECT_FALSE(logged("stage step"));
    EXPECT_FLOAT_EQ(game.find("stage").position().x, 0);
    EXPECT_FLOAT_EQ(game.find("stage").local_rotation().z, 0);
    EXPECT_EQ(probe("stage").updates, 0);
    EXPECT_DOUBLE_EQ(game.engine.time(engine::Clock::Stage), 0);
    EXPECT_DOUBLE_EQ(game.engine.delta_time(engine::Clock::Stage), 0);
    EXPECT_NEAR(game.engine.time(engine::Clock::Ui), 1, 1e-9);
}

TEST_F(TwoClocks, TheStageGoesOnFromWhereItStoodWhenLetGo) {
    game.engine.pause_stage(false);
    const double let_go = game.engine.time();
    ASSERT_TRUE(game.driver.run_until([&] { return logged("stage ping"); }, 2));
    EXPECT_TRUE(logged("stage step"));
    // The start handler ran while the stage was held; its half second
    // counts from the first frame the stage runs.
    EXPECT_NEAR(game.engine.time() - let_go, 0.5, game.driver.frame_time() + 1e-9);
    game.driver.run_for(0.6);
    EXPECT_FLOAT_EQ(game.find("stage").position().x, 4);
    EXPECT_FLOAT_EQ(game.find("stage").local_rotation().z, 90);
    EXPECT_NEAR(game.engine.time(engine::Clock::Stage) + 1, game.engine.time(engine::Clock::Ui), 1e-9);
}

// A delayed call made on the stage clock keeps the time it had left when its
// owner's tree moves to the UI clock.
TEST(Clocks, ADelayedCallKeepsItsTimeLeftWhenItsObjectChangesClock) {
    test::Game game{{{0, probes}}};
    game.load(0);
    game.engine.pause_stage(true);
    game.driver.run_for(1);
    game.engine.pause_stage(false);
    game.driver.run_for(0.2);  // the stage clock is now 1 s behind the UI clock
    game.find("stage").set_clock(engine::Clock::Ui);
    game.engine.pause_stage(true);
    const double moved = game.engine.time();
    ASSERT_TRUE(game.driver.run_until([&] { return game.engine.events().contains(engine::EventKind::Log, "stage ping"); }, 2));
    EXPECT_NEAR(game.engine.time() - moved, 0.3, game.driver.frame_time() + 1e-9);
}

TEST(Clocks, OnlyARootObjectNamesItsClockAndOnlyStageOrUi) {
    struct Case {
        const char* objects;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "p", "children": [{"name": "c", "clock": "ui"}]})",
         "/objects/1/children/0/clock: only a root object names a clock; its children run on it"},
        {R"({"name": "p", "clock": "pause"})", "/objects/1/clock: expected \"stage\" or \"ui\""},
    };
    for (const Case& c : cases) {
        test::Game game{{{0, test::scene_with(c.objects)}}};
        const auto error = game.engine.load_scene_now(0);
        ASSERT_TRUE(error.has_value()) << c.objects;
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
}
