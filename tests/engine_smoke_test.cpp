#include <gtest/gtest.h>

#include <vector>

#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// A script that exercises the basics: a delayed call, a sequence and a tween.
class Probe : public engine::Script {
public:
    static constexpr const char* class_name = "TestProbe";
    static void reflect(engine::ClassBuilder<Probe>& c) {
        c.field("target", &Probe::target).method("ping", &Probe::ping).method("run", &Probe::run);
    }

    engine::Ref<engine::GameObject> target;

    void start() override { invoke("ping", 0.5); }
    void ping() { log("ping"); }
    engine::Sequence run() {
        co_await engine::wait_seconds(1);
        co_await engine::wait_seconds(2);
        log("done");
    }
};

struct Registered {
    Registered() { engine::Registry::global().add<Probe>(); }
} registered;

}  // namespace

TEST(EngineSmoke, DelayedCallSequenceAndTweenRunOnTheGameClock) {
    test::Game game({{0, test::scene_with(R"({"name": "probe", "components": [{"type": "TestProbe", "target": "box"}]},
                                            {"name": "box", "position": [0, 0, 0]})")}});
    game.load(0);
    auto& probe = game.find("probe").get<Probe>();
    engine::tween::move_to(*probe.target, {{"x", 4.0}, {"time", 1.0}, {"easeType", "linear"}});
    game.engine.call_method(probe, "run");
    // Start runs in the first frame; the delayed call is due 0.5 s later.
    game.driver.run_for(0.52);
    EXPECT_EQ(game.log_lines(), std::vector<std::string>{"ping"});
    EXPECT_NEAR(probe.target->position().x, 4.0f * float(game.engine.time()), 1e-4f);  // linear from t = 0
    game.driver.run_for(2.5);
    EXPECT_TRUE(game.faults().empty());
    EXPECT_EQ(game.log_lines(), (std::vector<std::string>{"ping", "done"}));
    EXPECT_FLOAT_EQ(probe.target->position().x, 4.0f);
}

// A list of references read past its end, or at a destroyed target, stops
// the handler like any other missing object, and says which element it was.
TEST(EngineSmoke, AnElementOfAReferenceListIsItsTargetOrAFaultNamingTheIndexAndTheSize) {
    test::Game game({{0, test::scene_with(R"({"name": "first"}, {"name": "second"})")}});
    game.load(0);
    engine::GameObject& second = game.find("second");
    const std::vector<engine::Ref<engine::GameObject>> list{game.find("first").ref(), second.ref()};
    EXPECT_EQ(&engine::element(list, 1), &second);
    try {
        engine::element(list, 2);
        ADD_FAILURE() << "no fault past the end";
    } catch (const engine::Fault& fault) {
        EXPECT_STREQ(fault.what(), "no element 2 in a list of 2");
    }
    game.engine.destroy(second);
    game.driver.step();
    EXPECT_THROW(engine::element(list, 1), engine::Fault);
}
