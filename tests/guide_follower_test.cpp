// The guide follower plays from what the screen shows a child alone: each
// stage from its real scene file must lead on to the next scene that way,
// and a guide that points at the wrong thing must stop it, saying where.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplay.hpp"
#include "app/autoplay/guide_follower.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

std::string real_scene_file(int scene) {
    std::ifstream file(std::string(CHOCO_ASSETS) + "/scenes/scene" + std::to_string(scene) + ".json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Whole rounds from the title through the final screen, on seeds whose picks
// among the live buttons decorate the cake (others tap the done button at once).
const std::uint32_t round_seeds[] = {3, 5};

TEST(GuideFollower, PlaysAWholeRoundFromTheRealSceneFilesWithNoFaultAndNoStop) {
    for (const std::uint32_t seed : round_seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::Game game;
        game.load(0);
        autoplay::Plan plan;
        plan.follow_guide = true;
        plan.rounds = 1;
        plan.seed = seed;
        std::ostringstream output, problems;
        const scripted::Host host{[&] { game.driver.step(); }, {}, {}};
        EXPECT_EQ(autoplay::run(game.engine, host, plan, output, problems), 0) << problems.str();
        EXPECT_EQ(problems.str(), "");
        EXPECT_TRUE(game.faults().empty()) << game.faults().front();

        const auto round = output.str().rfind("{\"t\"");
        ASSERT_NE(round, std::string::npos);
        const auto figures = nlohmann::json::parse(output.str().substr(round))["round"];
        ASSERT_TRUE(figures.contains("steps")) << figures.dump();
        // The intro plays by itself; every other screen is touched.
        for (int scene = 0; scene <= 9; ++scene)
            EXPECT_EQ(figures["steps"][std::to_string(scene)].get<int>() > 0, scene != 1) << "scene " << scene;
    }
}

// Each stage from its own load, out of the game's order.
const int stages_out_of_order[] = {9, 7, 5, 3, 8, 6, 4, 2};

TEST(GuideFollower, EachStageLeadsOnFromItsOwnLoadByFollowingTheGuideAlone) {
    for (const int scene : stages_out_of_order) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        test::Game game;
        game.load(scene);
        std::ostringstream output;
        scripted::OutputLines lines(output);
        std::mt19937 random(3);
        const scripted::Host host{[&] { game.driver.step(); }, {}, {}};
        const double limit = game.engine.time() + 240;
        const auto stop = [&] {
            return game.engine.scene_index() != scene || !game.faults().empty() || game.engine.time() > limit;
        };
        autoplay::GuideFollower follower(game.engine, host, 60, lines, random);
        EXPECT_EQ(follower.play(stop).value_or(""), "");
        EXPECT_TRUE(game.faults().empty()) << game.faults().front();
        const int next = game.engine.scene_index();
        EXPECT_TRUE(scene == 9 ? next == 0 || next == 1 : next == scene + 1) << "led to scene " << next;
        EXPECT_NE(output.str().find("\"follow\":{\"scene\":" + std::to_string(scene) + ",\"number\":1,"),
                  std::string::npos)
            << "each step is reported";
    }
}

TEST(GuideFollower, AnArrowPointingAtTheWrongThingStopsAutoplayAtThatStepAndSaysWhere) {
    // The baking stage's arrow, which points at the tin of batter, points
    // at the door button instead, which does nothing until the tin is in.
    std::string broken = real_scene_file(6);
    const std::string arrow_at_tin = R"({"name": "Arrow", "position": [-4.06, -0.2, 0])";
    const auto at = broken.find(arrow_at_tin);
    ASSERT_NE(at, std::string::npos) << "the baking stage's arrow has moved";
    broken.replace(at, arrow_at_tin.size(), R"({"name": "Arrow", "position": [-3.07, -1.11, 0])");

    test::Game game({{6, broken}});
    game.load(6);
    autoplay::Plan plan;
    plan.follow_guide = true;
    plan.rounds = 1;
    std::ostringstream output, problems;
    const scripted::Host host{[&] { game.driver.step(); }, {}, {}};
    EXPECT_EQ(autoplay::run(game.engine, host, plan, output, problems), autoplay::failed);
    EXPECT_EQ(game.engine.scene_index(), 6);
    EXPECT_NE(problems.str().find("autoplay: scene 6: the guide did not lead on: the guide arrow pointed at (-2.95, -2.3)"),
              std::string::npos)
        << problems.str();
}

}  // namespace
