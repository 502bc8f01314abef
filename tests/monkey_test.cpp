#include <filesystem>
#include <set>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/script/script.hpp"
#include "tools/monkey/monkey.hpp"

namespace {

namespace fs = std::filesystem;

// The receiver of the test scene's buttons: one faults, one quits the game,
// one loads the next scene (whose file is missing) and one does nothing.
class MonkeyProbe : public engine::Script {
public:
    static constexpr const char* class_name = "MonkeyProbe";
    static void reflect(engine::ClassBuilder<MonkeyProbe>& c) {
        c.method("broken", &MonkeyProbe::broken)
            .method("quitGame", &MonkeyProbe::quitGame)
            .method("nextScene", &MonkeyProbe::nextScene)
            .method("nothing", &MonkeyProbe::nothing);
    }
    void broken() { find("Nowhere"); }
    void quitGame() { engine().quit(); }
    void nextScene() { load_scene(1); }
    void nothing() {}
};

struct Registered {
    Registered() { engine::Registry::global().add<MonkeyProbe>(); }
} registered;

const fs::path data = fs::path(CHOCO_TESTS_DATA) / "monkey";

monkey::Options options(const std::string& play, std::uint32_t seed = 3) {
    monkey::Options o;
    o.assets = data;
    o.seed = seed;
    o.game_seconds = 120;
    o.round_seconds = 20;
    o.autoplay = data / "plays" / play;
    return o;
}

TEST(MonkeyPlay, CountsFaultsByKindAndTakesAQuitAsTheEndOfARound) {
    const monkey::Report report = monkey::play(options("finish.txt"));
    EXPECT_DOUBLE_EQ(report.game_seconds, 120);
    EXPECT_TRUE(report.crashes.empty());
    EXPECT_GT(report.quits, 0);
    EXPECT_GT(report.actions.at("tap") + report.actions.at("drag") + report.actions.at("hold"), 50u);
    EXPECT_GT(report.actions.at("back"), 0u);
    EXPECT_GT(report.faults.at("MonkeyProbe.broken: no active object named \"Nowhere\""), 0u);
    // The next button asks for a scene whose file is missing: the stage is done.
    EXPECT_GT(report.finish_checks, 0);
    EXPECT_TRUE(report.broken.empty());
    EXPECT_TRUE(report.ok());

    // The same seed plays the same game; another seed another one.
    const monkey::Report again = monkey::play(options("finish.txt"));
    EXPECT_EQ(again.actions, report.actions);
    EXPECT_EQ(again.faults, report.faults);
    EXPECT_NE(monkey::play(options("finish.txt", 4)).actions, report.actions);
}

TEST(MonkeyPlay, AStageItsNormalPlayCannotFinishIsBrokenAndItsRoundsAreKeptAsScripts) {
    monkey::Options o = options("stuck.txt");
    o.keep = fs::temp_directory_path() / ("choco_monkey_" + std::to_string(::getpid()));
    const monkey::Report report = monkey::play(o);
    EXPECT_FALSE(report.ok());
    EXPECT_FALSE(report.broken.empty());
    ASSERT_FALSE(report.kept.empty());
    for (const auto& file : report.kept) EXPECT_TRUE(fs::exists(file)) << file;
    fs::remove_all(*o.keep);
}

TEST(MonkeyPlay, TheGuideFollowerGivesASecondOpinionWhereTheNormalPlayDoesNotFinish) {
    // The normal play never leaves the scene; a child tapping its live
    // buttons (there is no guide arrow) finds the next one. Seed 5 makes the
    // follower's first pick the next button, in the window and the browser
    // alike, so that it is not the quit button that ends the round.
    monkey::Options o = options("stuck.txt", 5);
    o.follow_guide = true;
    const monkey::Report report = monkey::play(o);
    EXPECT_GT(report.finished_by_guide, 0);
    EXPECT_TRUE(report.broken.empty()) << report.broken.front();
    EXPECT_TRUE(report.ok());
}

TEST(MonkeyPlay, RoundsThatLoggedAFaultAreKeptAsScriptsToo) {
    monkey::Options o = options("finish.txt");
    o.keep = fs::temp_directory_path() / ("choco_monkey_faults_" + std::to_string(::getpid()));
    const monkey::Report report = monkey::play(o);
    ASSERT_GT(report.fault_count(), 0u);
    EXPECT_TRUE(report.ok()) << "only faults, nothing broken";
    EXPECT_GT(report.kept.size(), report.unfinished.size() + report.crashes.size()) << "faulted rounds are kept";
    const std::set<std::string> files(report.kept.begin(), report.kept.end());
    EXPECT_EQ(files.size(), report.kept.size()) << "one script per round";
    for (const auto& file : report.kept) EXPECT_TRUE(fs::exists(file)) << file;
    fs::remove_all(*o.keep);
}

}  // namespace
