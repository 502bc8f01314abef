#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autoplay/autoplay.hpp"
#include "game/stages/scene8/scene8.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// The scenes loaded, in order, as the output of a play lists them.
std::vector<int> scenes_loaded(const std::string& output) {
    std::vector<int> scenes;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json.contains("scene")) scenes.push_back(json["scene"].get<int>());
    }
    return scenes;
}

}  // namespace

// Every stage's real scene file played by its normal play, from the title
// through the final screen, whose replay button starts the second round at
// the intro. Autoplay stops on any fault, a stage that does not lead on, a
// scene out of the chain, and a final screen without exactly one carried
// cake and one music keeper; each seed decorates the cake differently.
TEST(WholeGame, TwoRoundsFromTheTitleThroughEveryStageToTheFinalScreen) {
    for (std::uint32_t seed : {1u, 2u}) {
        game::Scene8::isSelected = false;
        test::Game game;
        game.load(0);
        autoplay::Plan plan;
        plan.scripts = std::string(CHOCO_ASSETS) + "/autoplay";
        plan.rounds = 2;
        plan.seed = seed;
        const scripted::Host host{[&] { game.driver.step(); }, {}, {}};
        std::ostringstream out, problems;
        ASSERT_EQ(autoplay::run(game.engine, host, plan, out, problems), 0) << "seed " << seed << ": " << problems.str();

        // After the title the play's own loads: each round ends as replay loads the intro.
        const std::vector<int> rounds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
        EXPECT_EQ(scenes_loaded(out.str()), rounds) << "seed " << seed;
        EXPECT_EQ(game.faults(), std::vector<std::string>{}) << "seed " << seed;
    }
}
