// Checks that hold for every kitchen stage and the final screen, each played
// from its real scene file by its normal play (assets/autoplay/sceneN.txt),
// by a quicker variant of it, or with something done out of turn on the way.
// A row of a table is one play: the normal play with a few stretches of it
// replaced, so that the rows follow the normal plays when those change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/scripted/choices.hpp"
#include "app/scripted/scripted_play.hpp"
#include "engine/media/sprite.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

// One stretch of a normal play and what it becomes; "" at the start.
struct Edit {
    std::string stretch;
    std::string with;
};

std::string normal_play(int scene) {
    std::ifstream file(std::string(CHOCO_ASSETS) + "/autoplay/scene" + std::to_string(scene) + ".txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The normal play with each stretch replaced where it first comes; a stretch
// that is not there fails the test, as the row no longer says what it meant.
std::string edited_play(int scene, const std::vector<Edit>& edits) {
    std::string text = normal_play(scene);
    for (const Edit& edit : edits) {
        const auto at = text.find(edit.stretch);
        if (at == std::string::npos) {
            ADD_FAILURE() << "the normal play of scene " << scene << " has no \"" << edit.stretch << "\"";
            continue;
        }
        text.replace(at, edit.stretch.size(), edit.with);
    }
    return text;
}

// A stage played by a script from its load, looked at after every frame
// while the stage is still loaded.
struct StagePlay {
    explicit StagePlay(int stage) : scene(stage) { game.load(scene); }

    bool on_stage() const { return game.engine.scene_index() == scene; }
    std::size_t count(engine::EventKind kind, const std::string& text) const {
        return game.engine.events().count(kind, text);
    }
    // The stage has done its flourish: every stage and the final screen play "EndSound".
    bool complete() const { return count(engine::EventKind::Sound, "EndSound") > 0; }

    // Plays the script; false with what went wrong when a command failed,
    // the stage did not lead on, or a fault was caught.
    ::testing::AssertionResult play(const std::string& text, const std::function<void()>& each_frame) {
        std::mt19937 random(1);
        auto parsed = scripted::parse_with_choices(text, random);
        if (auto* error = std::get_if<scripted::ParseError>(&parsed))
            return ::testing::AssertionFailure() << "line " << error->line << ": " << error->message;
        scripted::Host host;
        host.step_frame = [&] {
            game.driver.step();
            if (on_stage()) each_frame();
        };
        std::ostringstream out;
        scripted::run_input_script(game.engine, std::get<scripted::InputScript>(parsed), host,
                                   1 / game.driver.frame_time(), out);
        std::ostringstream wrong;
        if (const auto error = out.str().find("\"error\""); error != std::string::npos)
            wrong << "\na command failed: " << out.str().substr(error, out.str().find('\n', error) - error);
        if (on_stage()) wrong << "\nthe play never left scene " << scene;
        for (const std::string& fault : game.faults()) wrong << "\nfault: " << fault;
        if (wrong.str().empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong.str();
    }

    test::Game game;
    int scene;
};

// ============================================================================
// No stale guide
// ============================================================================

struct QuickPlay {
    int scene;
    const char* what;
    std::vector<Edit> edits;  // none: the normal play
};

// Every stage's normal play, and quicker ways through where a pending step
// could still be due when the stage ends.
const QuickPlay quick_plays[] = {
    {3, "normal play", {}},
    {3, "the spoon held still in the pan until the chocolate has melted", {{"move -2.1,0 1\nmove -1.1,0.4 1\nmove -2.1,0.4 1\nmove -1.1,0 1\nmove -1.8,0.2 1\nmove -1.6,0.17 0.0333\n", "wait 5.2\n"}}},
    {4, "normal play", {}},
    {4, "the mixer switched off within 0.5 s of switching it on", {{"tap @mButton\nwait 3\ntap @mButton\nwait 2.8\n", "tap @mButton\nwait 0.4\ntap @mButton\nwait 3.5\n"}}},
    {5, "normal play", {}},
    {6, "normal play", {}},
    {7, "normal play", {}},
    {7, "quick cuts", {{"tap @Knife\nwait 2.15\ntap @Knife\nwait 4.8\ntap @Knife\n", "tap @Knife\nwait 0.5\ntap @Knife\nwait 0.5\ntap @Knife\nwait 6\n"}}},
    {8, "normal play", {}},
    {8, "quick menu switches", {{"tap @StarpSelection\nwait 1.6\n", "tap @MattSelection\nwait 0.3\ntap @ButnySlection\nwait 0.3\ntap @StarpSelection\nwait 1.6\n"}}},
    {9, "normal play", {}},
};

TEST(EveryStage, NoGuideArrowIsVisibleOnceTheNextButtonIsIn) {
    for (const QuickPlay& row : quick_plays) {
        SCOPED_TRACE("scene " + std::to_string(row.scene) + ", " + row.what);
        StagePlay stage(row.scene);
        double seen_at = -1;
        const auto look = [&] {
            if (seen_at < 0 && stage.complete() && test::guide_arrow_visible(stage.game.engine)) seen_at = stage.game.engine.time();
        };
        EXPECT_TRUE(stage.play(edited_play(row.scene, row.edits), look));
        EXPECT_TRUE(stage.complete());
        EXPECT_LT(seen_at, 0) << "the guide arrow showed at " << seen_at << " s, after the stage was complete";
    }
}

// ============================================================================
// Out of turn never skips a step
// ============================================================================

// What must hold on the stage's last frame; empty when it does, else what is wrong.
using EndCheck = std::function<std::string(const StagePlay&)>;

EndCheck logged_times(const std::string& line, std::size_t times) {
    return [=](const StagePlay& s) {
        const std::size_t n = s.count(engine::EventKind::Log, line);
        return n == times ? "" : "\"" + line + "\" logged " + std::to_string(n) + " times, not " + std::to_string(times);
    };
}

EndCheck sounded_times(const std::string& object, std::size_t times) {
    return [=](const StagePlay& s) {
        const std::size_t n = s.count(engine::EventKind::Sound, object);
        return n == times ? "" : object + " sounded " + std::to_string(n) + " times, not " + std::to_string(times);
    };
}

EndCheck shown(const std::string& name) {
    return [=](const StagePlay& s) { return s.game.find_or_null(name) ? "" : name + " is not shown"; };
}

EndCheck all_of(std::vector<EndCheck> checks) {
    return [=](const StagePlay& s) {
        std::string wrong;
        for (const EndCheck& check : checks) wrong += check(s).empty() ? "" : check(s) + "; ";
        return wrong;
    };
}

EndCheck opaque(const std::string& name) {
    return [=](const StagePlay& s) {
        const auto* object = s.game.find_or_null(name);
        const auto* sprite = object ? object->try_get<engine::Sprite>() : nullptr;
        return sprite && sprite->tint.a >= 0.99999f ? "" : name + " is not fully shown";
    };
}

EndCheck at_x(const std::string& name, float x) {
    return [=](const StagePlay& s) {
        const auto* object = s.game.find_or_null(name);
        return object && std::abs(object->position().x - x) < 1e-3f ? "" : name + " is not at x " + std::to_string(x);
    };
}

const EndCheck nothing_more = [](const StagePlay&) { return std::string(); };

struct OutOfTurn {
    int scene;
    const char* what;
    std::vector<Edit> edits;
    EndCheck end;  // besides: the stage ends once, leads on, and nothing faults
};

const OutOfTurn out_of_turn[] = {
    {3, "the chocolate bar and the pan pressed before the burner is lit", {{"press @Lighter\n", "tap @Choclate\nwait 0.4\ndrag @Pan -1.45,0.3 0.5\nwait 0.4\npress @Lighter\n"}}, all_of({logged_times("Trigger Pan", 1), logged_times("Trigger Choclate", 1)})},
    {3, "the lighter stroked past the burner, and again over the open pan", {{"move @BurnerZone 0.5\nwait 0.2\n", "move -3.97,2.24 1.9\n"}, {"press @Choclate\n", "tap @Choclate\nwait 0.5\npress 4.3,-2.4\nmove -3.97,2.24 1.9\nrelease\nwait 0.5\npress @Choclate\n"}}, all_of({logged_times("Trigger Lighter", 1), sounded_times("stoveFireSound", 2)})},
    {4, "the flour bowl let go over the mixing bowl before it has poured", {{"press @FloorBaowl\nmove 0.1,0.35 0.6\n", "press @FloorBaowl\nmove 0.1,0.35 0.5\nwait 0.3\nrelease\nwait 20\npress @FloorBaowl\nmove 0.1,0.35 0.6\n"}}, nothing_more},
    {4, "the second egg let go off the rim and grabbed again at once", {{"# Egg 2", "press @Egg2\nwait 0.15\nmove 4.7,2.2 0.3\nrelease\nwait 0.05\n# Egg 2"}}, logged_times("Trigger Egg2", 1)},
    {4, "the chocolate bowl and the mixer pressed before the eggs", {{"# Egg 1", "drag @ChoclateBaowl 0.25,0.29 0.8\nwait 0.4\ndrag @MixingMachine 0.25,0.29 0.8\nwait 0.4\n# Egg 1"}}, all_of({logged_times("Trigger ChoclateBaowl", 1), sounded_times("EggSound", 4), shown("Batter")})},
    {4, "the next egg dragged to the bowl while one cracks", {{"tap @DroppedEgg2\n", "tap @DroppedEgg2\nwait 0.5\ndrag @Egg3 1.28,0.9 0.7\n"}}, all_of({sounded_times("EggSound", 4), logged_times("Trigger Egg3", 1)})},
    {5, "the bowl dropped on the counter first", {{"drag @mixBaowl @CakeTin 1\n", "drag @mixBaowl 3,2 0.5\nwait 0.5\ndrag @mixBaowl @CakeTin 1\n"}}, nothing_more},
    {6, "the switch tapped before the door is shut", {{"tap @Doors\n", "tap @Buttons\nwait 0.5\ntap @Doors\n"}}, nothing_more},
    {6, "the baked cake let go on the left worktop before the right one", {{"drag @OvenBaowl @OutZone 1\n", "drag @OvenBaowl -4.2,-1.5 0.6\nwait 0.3\ndrag @OvenBaowl @OutZone 1\n"}}, at_x("BakedCake", 4.25f)},
    {7, "a shelf layer dragged across the stand while the first cream is due", {{"drag @CakePeice2 1,0.1 0.6\nwait 0.3\n", "drag @CakePeice2 1,0.1 0.6\nwait 0.3\ndrag -1.917,-0.35 4.667,2.167 0.5\ndrag -1.917,-0.35 -3.25,-1.667 0.5\n"}}, all_of({opaque("cream1"), opaque("cream2")})},
    {7, "the cream knife dragged over the cake before the first layer is on", {{"# The first layer", "drag @Creamknife 1,-1.35 0.5\nwait 0.3\n# The first layer"}}, nothing_more},
    {8, "the leveler rubbed over the cake before any icing is chosen", {{"tap @SofaBtn\n", "drag @leveler 0.3,-0.5 0.6\nwait 0.3\ntap @SofaBtn\n"}}, nothing_more},
    {8, "the done button tapped three times in a second", {{"tap @DoneBtn\n", "tap @DoneBtn\nwait 0.1\ntap @DoneBtn\nwait 0.1\ntap @DoneBtn\n"}}, nothing_more},
    {9, "the cake tapped before the buttons come down", {{"wait 6.2\n", "wait 2\ntap 0,0\nwait 4.2\n"}}, nothing_more},
};

TEST(EveryStage, SomethingDoneOutOfTurnSkipsNoStepAndTheStageStillEndsOnce) {
    for (const OutOfTurn& row : out_of_turn) {
        SCOPED_TRACE("scene " + std::to_string(row.scene) + ", " + row.what);
        StagePlay stage(row.scene);
        std::string at_the_end;
        std::size_t endings = 0;
        const auto look = [&] {
            at_the_end = row.end(stage);
            endings = stage.count(engine::EventKind::Sound, "EndSound");
        };
        EXPECT_TRUE(stage.play(edited_play(row.scene, row.edits), look));
        EXPECT_EQ(at_the_end, "");
        EXPECT_EQ(endings, 1u) << "the stage ends once";
    }
}

}  // namespace
