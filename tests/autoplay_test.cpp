#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/scripted/scripted_play.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path assets = CHOCO_ASSETS;

// Scenes that have no file yet are stood in for by a bare one, so that the
// stage before them can be seen to move on.
std::map<int, std::string> stand_ins() {
    std::map<int, std::string> bare;
    for (int i = 0; i < 10; ++i)
        if (!fs::exists(assets / "scenes" / ("scene" + std::to_string(i) + ".json"))) bare[i] = test::scene_with("");
    return bare;
}

// Each normal play (assets/autoplay/sceneN.txt) plays its stage from the
// scene's load, as a child would, until another scene is loaded, with no
// fault and no command that could not be carried out on the way.
TEST(NormalPlay, EachScriptFinishesItsStageFromTheLoadWithoutAFault) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(assets / "autoplay")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".txt" || !stem.starts_with("scene")) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++checked;
        const int scene = std::stoi(stem.substr(5));

        test::Game game(stand_ins());
        game.load(scene);
        std::ifstream in(entry.path());
        auto parsed = scripted::parse_input_script(in);
        ASSERT_TRUE(std::holds_alternative<scripted::InputScript>(parsed)) << std::get<scripted::ParseError>(parsed).message;
        scripted::Host host;
        host.step_frame = [&] { game.driver.step(); };
        std::ostringstream out;
        scripted::run_input_script(game.engine, std::get<scripted::InputScript>(parsed), host, 60, out);

        EXPECT_EQ(game.engine.events().count(engine::EventKind::Scene, std::to_string(scene)), 1u);
        EXPECT_GE(game.engine.events().lines(engine::EventKind::Scene).size(), 2u) << "no other scene was loaded";
        EXPECT_EQ(game.faults(), std::vector<std::string>{});
        EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << out.str();
    }
    EXPECT_GE(checked, 4) << "the title, intro, preview and chocolate stage have theirs";
}

}  // namespace
