#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autoplay/autoplay.hpp"
#include "engine/media/sprite.hpp"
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

// The title, then the loads of whole rounds: up to 9, then home (0, and the
// next round plays again from 1) or replay (1, the next round goes on at 2).
bool follows_the_chain(const std::vector<int>& loads, int rounds) {
    if (loads.empty() || loads[0] != 0) return false;
    std::size_t next = 1;
    int first = 1;
    for (int round = 0; round < rounds; ++round) {
        for (int scene = first; scene <= 9; ++scene)
            if (next >= loads.size() || loads[next++] != scene) return false;
        if (next >= loads.size() || (loads[next] != 0 && loads[next] != 1)) return false;
        first = loads[next++] == 0 ? 1 : 2;
    }
    return next == loads.size();
}

// What a player sees at the end of each stage, looked at on the last frame
// before the next scene replaces it.
using Look = std::function<bool(const engine::Engine&)>;
struct EndSight {
    std::string what;
    Look seen;
};

const engine::GameObject* live(const engine::Engine& e, const std::string& name) { return e.find_active_or_null(name); }
bool at_x(const engine::Engine& e, const std::string& name, float x) {
    const auto* object = live(e, name);
    return object && std::abs(object->position().x - x) < 1e-3f;
}
float alpha_of(const engine::Engine& e, const std::string& name) {
    const auto* object = live(e, name);
    const auto* sprite = object ? object->try_get<engine::Sprite>() : nullptr;
    return sprite ? sprite->tint.a : -1;
}
bool next_button_in(const engine::Engine& e) { return at_x(e, "NxtBtn", 4); }

const std::map<int, std::vector<EndSight>> end_sights = {
    {2, {{"the cake shown", [](const engine::Engine& e) { return alpha_of(e, "cake") == 1; }},
         {"the next button in view", next_button_in}}},
    {3, {{"the chocolate melted", [](const engine::Engine& e) { return alpha_of(e, "Layer4") >= 1; }},
         {"the guide arrow gone", [](const engine::Engine& e) { return !live(e, "arrow"); }},
         {"the next button in view", next_button_in}}},
    {4, {{"the finished batter in the bowl", [](const engine::Engine& e) { return live(e, "Batter") != nullptr; }},
         {"the mixer gone off to the right", [](const engine::Engine& e) { return at_x(e, "Machine", 10); }},
         {"the next button in view", next_button_in}}},
    {5, {{"the batter spread in the tin", [](const engine::Engine& e) { return live(e, "BatterInTin") && live(e, "BatterInTin")->local_scale().x == 1; }},
         {"the next button in view", next_button_in}}},
    {6, {{"the countdown at 0", [](const engine::Engine& e) { return live(e, "TimerText") && live(e, "TimerText")->get<engine::Text>().text == "0"; }},
         {"the baked cake on the worktop", [](const engine::Engine& e) { return at_x(e, "BakedCake", 4.25f); }},
         {"the next button in view", next_button_in}}},
    {7, {{"every piece stacked on the stand", [](const engine::Engine& e) {
              for (const char* piece : {"PlacedLayer1", "PlacedLayer2", "PlacedLayer3", "PlacedSide1", "PlacedSide2"})
                  if (!live(e, piece)) return false;
              return true;
          }},
         {"the next button in view", next_button_in}}},
    {8, {{"the icing levelled", [](const engine::Engine&) { return game::Scene8::isSelected; }},
         {"the cake kept for the final screen", [](const engine::Engine& e) { return live(e, "trey") && live(e, "trey")->persistent(); }}}},
    {9, {{"the button panel in place", [](const engine::Engine& e) {
              const auto* panel = live(e, "ButtonPanel");
              return panel && std::abs(panel->position().x - 3.86f) < 1e-3f && std::abs(panel->position().y - 1.25f) < 1e-3f;
          }}}},
};

// The sights of the current scene that are not there now.
std::vector<std::string> missing_sights(const engine::Engine& e) {
    std::vector<std::string> missing;
    auto sights = end_sights.find(e.scene_index());
    if (sights == end_sights.end()) return missing;
    for (const auto& sight : sights->second)
        if (!sight.seen(e)) missing.push_back(sight.what);
    return missing;
}

}  // namespace

// One round as a child plays it, each stage looked at on its last frame.
TEST(WholeGame, EachStageEndsShowingWhatThePlayerMade) {
    game::Scene8::isSelected = false;
    test::Game game;
    game.load(0);
    std::map<int, std::vector<std::string>> missing_at_end;
    autoplay::Plan plan;
    plan.scripts = std::string(CHOCO_ASSETS) + "/autoplay";
    plan.rounds = 1;
    const scripted::Host host{[&] {
                                  missing_at_end[game.engine.scene_index()] = missing_sights(game.engine);
                                  game.driver.step();
                              },
                              {}, {}};
    std::ostringstream out, problems;
    ASSERT_EQ(autoplay::run(game.engine, host, plan, out, problems), 0) << problems.str();

    for (const auto& [scene, sights] : end_sights) {
        ASSERT_TRUE(missing_at_end.contains(scene)) << "scene " << scene << " was never played";
        EXPECT_EQ(missing_at_end[scene], std::vector<std::string>{}) << "at the end of scene " << scene;
    }
    EXPECT_TRUE(follows_the_chain(scenes_loaded(out.str()), 1));
}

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

        // After the title the play's own loads; each round ends as replay
        // loads the intro or home loads the title.
        EXPECT_TRUE(follows_the_chain(scenes_loaded(out.str()), 2)) << "seed " << seed;
        EXPECT_EQ(game.faults(), std::vector<std::string>{}) << "seed " << seed;
    }
}
