/*
 * Checks scripted play at three levels: the stage scripts in the assets folder, the random choices
 * a script may contain, and the autoplay run that chains the scenes. The stage scripts are parsed
 * with a fixed seed and run against a real game, whose event log tells whether the stage led on.
 * The choice tests call the parser alone, over several seeds. The autoplay tests write ten small
 * scripts to a temporary folder and compare the run's result code and its problem text.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/autoplay/autoplay.hpp"
#include "app/scripted/choices.hpp"
#include "app/scripted/scripted_play.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// ============================================================================
// The normal play of each scene
// ============================================================================

const fs::path assets = CHOCO_ASSETS;

// Scenes that have no file yet are stood in for by a bare one, so that the
// stage before them can be seen to move on.
std::map<int, std::string> stand_ins() {
    // Only the gaps go into the map, since a scene given to the fixture is used in place of the
    // one on file.
    std::map<int, std::string> bare;
    for (int i = 0; i < 10; ++i)
        if (!fs::exists(assets / "scenes" / ("scene" + std::to_string(i) + ".json"))) bare[i] = test::scene_with("");
    return bare;
}

// Each normal play (assets/autoplay/sceneN.txt) plays its stage from the
// scene's load, as a child would, until another scene is loaded, with no
// fault and no command that could not be carried out on the way.
TEST(NormalPlay, EachScriptFinishesItsStageFromTheLoadWithoutAFault) {
    // Counted so that an empty or misnamed folder cannot pass by checking nothing.
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(assets / "autoplay")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".txt" || !stem.starts_with("scene")) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++checked;
        // The name must go on with the scene's number: "scene3" gives 3, while letters there would
        // make stoi throw.
        const int scene = std::stoi(stem.substr(5));

        test::Game game(stand_ins());
        game.load(scene);
        std::ifstream file(entry.path());
        std::ostringstream text;
        text << file.rdbuf();
        // A fixed seed makes the same choices on each run, so a failure can be repeated. Only one
        // alternative of each choice is played here.
        std::mt19937 random(1);
        auto parsed = scripted::parse_with_choices(text.str(), random);
        ASSERT_TRUE(std::holds_alternative<scripted::InputScript>(parsed)) << std::get<scripted::ParseError>(parsed).message;
        scripted::Host host;
        // The script runner moves the game on through this call, so frames pass in the fixture's
        // simulated time.
        host.step_frame = [&] { game.driver.step(); };
        std::ostringstream out;
        scripted::run_input_script(game.engine, std::get<scripted::InputScript>(parsed), host, 60, out);

        // Exactly one load of the stage's own scene, and at least two loads in all, together mean
        // that a different scene was reached; a stage that merely reloaded itself would fail.
        EXPECT_EQ(game.engine.events().count(engine::EventKind::Scene, std::to_string(scene)), 1u);
        EXPECT_GE(game.engine.events().lines(engine::EventKind::Scene).size(), 2u) << "no other scene was loaded";
        EXPECT_EQ(game.faults(), std::vector<std::string>{});
        // Commands that could not be carried out are reported in the output, not as engine faults,
        // so both places are checked.
        EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << out.str();
    }
    // A lower bound, so scripts for further stages can be added without touching this.
    EXPECT_GE(checked, 4) << "the title, intro, preview and chocolate stage have theirs";
}

// ============================================================================
// Choices left to chance in a script
// ============================================================================

struct ChoiceCase {
    std::string text;
    std::vector<std::string> possible;  // empty: an error on `error_line`
    // Counted from 1, and used only when `possible` is empty.
    int error_line = 0;
};

TEST(ScriptChoices, PickOneAlternativeOrSayWhatIsWrong) {
    // The last four cases are refused: a group left open, a group inside a group, an empty
    // alternative and an empty group. The first of them has its group on the second line, so it
    // also checks the line count.
    const ChoiceCase cases[] = {
        {"tap @Sofa1", {"tap @Sofa1"}},
        {"tap @{Sofa1|Sofa2}", {"tap @Sofa1", "tap @Sofa2"}},
        {"tap {@Home|@Replay}\nwait 1", {"tap @Home\nwait 1", "tap @Replay\nwait 1"}},
        {"tap @\"a {b|c}\"", {"tap @\"a {b|c}\""}},  // quoted: a name, not a choice
        {"tap {@\"My Home\"|@Replay}", {"tap @\"My Home\"", "tap @Replay"}},
        {"wait 1\ntap {a|b", {}, 2},
        {"tap {a|{b|c}}", {}, 1},
        {"tap {a||b}", {}, 1},
        {"tap {}", {}, 1},
    };
    for (const auto& c : cases) {
        // The pick depends on the seed, so several are tried and each result must be one of the
        // listed texts. This does not require every alternative to turn up.
        for (unsigned seed = 0; seed < 8; ++seed) {
            std::mt19937 random(seed);
            auto picked = scripted::pick_choices(c.text, random);
            if (c.possible.empty()) {
                auto* error = std::get_if<scripted::ParseError>(&picked);
                ASSERT_NE(error, nullptr) << c.text;
                EXPECT_EQ(error->line, c.error_line) << c.text;
                // An error holds no text, so the checks below do not apply.
                continue;
            }
            ASSERT_TRUE(std::holds_alternative<std::string>(picked)) << c.text;
            const auto& text = std::get<std::string>(picked);
            EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), text), c.possible.end())
                << c.text << " gave " << text;
        }
    }
}

TEST(ScriptChoices, TheSameSeedMakesTheSameChoicesAndSeedsDiffer) {
    const std::string text = "tap @{A|B|C|D}\ntap @{E|F|G|H}\ntap @{I|J|K|L}";
    auto pick = [&](unsigned seed) {
        std::mt19937 random(seed);
        return std::get<std::string>(scripted::pick_choices(text, random));
    };
    EXPECT_EQ(pick(7), pick(7));
    // Three choices of four give 64 possible texts. Different seeds may still agree, so only more
    // than one distinct text among the 20 is asked for.
    std::set<std::string> seen;
    for (unsigned seed = 0; seed < 20; ++seed) seen.insert(pick(seed));
    EXPECT_GT(seen.size(), 1u);
}

TEST(ScriptChoices, AScriptReadWithChoicesMakesThemLineByLine) {
    std::mt19937 random(3);
    auto good = scripted::parse_with_choices("wait 1\n# {not|a choice}\ntap @{A|B}", random);
    ASSERT_TRUE(std::holds_alternative<scripted::InputScript>(good)) << std::get<scripted::ParseError>(good).message;
    // The comment line yields no command, so the tap is the second command, at index 1. Its braces
    // are not read as a choice either.
    const auto& tap = std::get<scripted::Tap>(std::get<scripted::InputScript>(good).commands.at(1).action);
    const auto& name = std::get<std::string>(tap.at.where);
    EXPECT_TRUE(name == "A" || name == "B") << name;

    auto bad = scripted::parse_with_choices("wait 1\ntap @A\ntap {a|b", random);
    ASSERT_TRUE(std::holds_alternative<scripted::ParseError>(bad));
    // The line is counted in the whole script, not from the last good command.
    EXPECT_EQ(std::get<scripted::ParseError>(bad).line, 3);
}

// ============================================================================
// Stopping on what a player would never accept
// ============================================================================

// Ten scripts in a folder of their own; each scene gets `body`.
class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A name of its own, as runs of the suite may share the machine.
        folder_ = std::filesystem::temp_directory_path() /
                  ("autoplay_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    // Also runs after a failed ASSERT, so no folder is left behind.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Scenes are numbered from 0, so a count of 9 leaves out scene9.txt.
    void write_scripts(const std::string& body, int count = 10) {
        for (int scene = 0; scene < count; ++scene)
            std::ofstream(folder_ / ("scene" + std::to_string(scene) + ".txt")) << body;
    }

    // The caller must have loaded scene 0 already. One round is played, and both streams are kept
    // for the test to read.
    int play(test::Game& game, double time_limit = 5) {
        autoplay::Plan plan;
        plan.scripts = folder_;
        plan.rounds = 1;
        plan.stage_time_limit = time_limit;
        const scripted::Host host{[&] { game.driver.step(); }, {}, {}};
        return autoplay::run(game.engine, host, plan, output_, problems_);
    }

    std::filesystem::path folder_;
    std::ostringstream output_, problems_;
};

TEST_F(AutoplayRun, StopsOnAStageThatNeverLeadsOn) {
    // The script is over after 1 s and the bare scene does nothing, so the 5 s limit is what ends
    // the run.
    write_scripts("wait 1\n");
    test::Game game({{0, test::scene_with("")}});
    game.load(0);
    EXPECT_EQ(play(game), autoplay::failed);
    EXPECT_NE(problems_.str().find("scene 0: did not lead on to the next scene within 5 s"), std::string::npos)
        << problems_.str();
}

TEST_F(AutoplayRun, StopsOnASceneOutOfTheChain) {
    write_scripts("wait 5\n");
    // The intro's script leads to scene 2 by itself: out of order after scene 0.
    test::Game game({{0, test::scene_with(R"({"name": "Intro", "components": [{"type": "Scene1"}]})")},
                     {2, test::scene_with("")}});
    game.load(0);
    EXPECT_EQ(play(game), autoplay::failed);
    // Scene 0 must be followed by scene 1, so reaching scene 2 fails the run even though the stage
    // did lead on.
    EXPECT_NE(problems_.str().find("scene 0: led to scene 2, which does not follow it"), std::string::npos)
        << problems_.str();
}

TEST_F(AutoplayRun, StopsAtOnceOnAFault) {
    write_scripts("wait 1\n");
    // The intro leads to a scene file that cannot be loaded.
    test::Game game({{0, test::scene_with(R"({"name": "Intro", "components": [{"type": "Scene1"}]})")},
                     {2, "not a scene"}});
    game.load(0);
    // The limit is raised to 60 s so that it cannot be what stops the run; the time check below
    // then shows that the fault did.
    EXPECT_EQ(play(game, 60), autoplay::failed);
    EXPECT_NE(problems_.str().find("scene 0: fault load_scene"), std::string::npos) << problems_.str();
    EXPECT_LT(game.engine.time(), 4.0) << "it stops in the frame of the fault";
}

TEST_F(AutoplayRun, CannotStartWithoutAScriptForEveryScene) {
    // Writes scene0 to scene8 only. The missing last script is reported as cannot_start rather
    // than failed, although play would begin at scene 0.
    write_scripts("wait 1\n", 9);
    test::Game game({{0, test::scene_with("")}});
    game.load(0);
    EXPECT_EQ(play(game), autoplay::cannot_start);
    EXPECT_NE(problems_.str().find("scene9.txt: cannot be read"), std::string::npos) << problems_.str();
}

TEST_F(AutoplayRun, NamesTheFileAndLineOfABadScript) {
    write_scripts("wait 1\njump\n");
    test::Game game({{0, test::scene_with("")}});
    game.load(0);
    EXPECT_EQ(play(game), autoplay::cannot_start);
    // All ten files hold the bad command; the message names the first file and the command's own
    // line, 2.
    EXPECT_NE(problems_.str().find("scene0.txt:2: unknown command \"jump\""), std::string::npos) << problems_.str();
}

}  // namespace
