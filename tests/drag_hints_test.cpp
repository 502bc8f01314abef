#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/media/sprite.hpp"
#include "game/flow/drag_goal.hpp"
#include "game/flow/drag_hint.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/flow/guide_hints.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::Vec3;

// A drag step of a stage, reached by playing the stage's own input script up
// to the line where the child takes the object.
struct DragStep {
    int scene;
    const char* reach;   // the script's line the play stops before
    const char* object;  // what the arrow points at and the child must drag
    const char* target;  // where it goes: an object, or "" for a point
    Vec3 point;          // the point, when there is no target object
    game::HintShape shape = game::HintShape::line;
};

const DragStep drag_steps[] = {
    {3, "press @Lighter", "Lighter", "BurnerZone", {}},
    {3, "press @Pan", "Pan", "PanZone", {}},
    {3, "press @Choclate", "Choclate", "ChocoZone", {}},
    {3, "press @Spoon", "Spoon", "", {-1.6f, 0.17f, 0}, game::HintShape::stir},
    {4, "press @FloorBaowl", "FloorBaowl", "", {0.1f, 0.35f, 0}},
    {4, "press @Egg1", "Egg1", "EggZone", {}},
    {4, "press @ChoclateBaowl", "ChoclateBaowl", "ChocoZone", {}},
    {4, "press @MixingMachine", "MixingMachine", "MixerZone", {}},
    {5, "drag @mixBaowl", "mixBaowl", "PourZone", {}},
    {6, "drag @Baowl", "Baowl", "OvenZone", {}},
    {6, "drag @OvenBaowl", "OvenBaowl", "OutZone", {}},
    {7, "press @KnifeBtn", "KnifeBtn", "KnifeZone", {}},
    {7, "drag @CakePeice2", "CakePeice2", "PieceZone1", {}},
    {7, "press @Creamknife", "Creamknife", "", {1.0f, -1.2f, 0}, game::HintShape::spread},
    {7, "drag @CakesidePiece1", "CakesidePiece1", "SidePieceZone", {}},
    {8, "press @leveler", "leveler", "", {0.2f, -0.5f, 0}, game::HintShape::rub},
    {8, "drag @Bars", "Bars", "StrapZone", {}},
    {8, "drag @scaleing", "scaleing", "MattZone", {}},
};

// Steps where the arrow points at a button to tap, some of them close by a
// thing to drag (the knife beside the cake's layers).
struct TapStep {
    int scene;
    const char* reach;
    const char* what;
};

const TapStep tap_steps[] = {
    {3, "tap @ExtractorButton", "the extractor's button"},
    {4, "tap @mButton", "the mixer's switch"},
    {6, "tap @Doors", "the oven's doors"},
    {7, "wait 4.8", "the knife's second cut, beside the cake's layers"},
    {6, "tap @Close", "the oven's doors, with the baked tin behind them"},
};

std::string name_of(const DragStep& step) { return "scene " + std::to_string(step.scene) + " " + step.object; }

void reach(test::StageFixture& s, int scene, const char* line) { ASSERT_TRUE(test::play_autoplay(s.game, scene, line)); }

const game::DragHint* hint_of(const test::StageFixture& s) {
    engine::GameObject* o = s.game.find_or_null(game::DragHint::object_name);
    return o ? &o->get<game::DragHint>() : nullptr;
}
bool hint_given(const test::StageFixture& s) { return hint_of(s) && hint_of(s)->given; }
float hand_alpha(const test::StageFixture& s) { return s.alpha(game::DragHint::object_name); }

// A finger on a bare corner of the kitchen: a touch that does nothing else.
void touch_nothing(test::StageFixture& s) { s.game.tap(Vec3{5.1f, -2.9f, 0}); }

float distance(const Vec3& a, const Vec3& b) { return length(a - b); }
float distance_in_plane(const Vec3& a, const Vec3& b) { return distance({a.x, a.y, 0}, {b.x, b.y, 0}); }

// Whether the arrow's tip has left the place it had (or the arrow is gone).
bool guide_moved_from(const engine::Engine& e, const Vec3& place) {
    const std::optional<Vec3> tip = game::arrow::tip(e);
    return !tip || distance_in_plane(*tip, place) > 0.3f;
}

}  // namespace

TEST(DragHints, AfterTwoIdleSecondsTheHandTravelsFromTheObjectToItsGoalAgainAndAgainUntilTheObjectIsTouched) {
    for (const DragStep& step : drag_steps) {
        const std::string name = name_of(step);
        test::StageFixture s(step.scene, step.scene + 1);
        reach(s, step.scene, step.reach);
        touch_nothing(s);
        s.driver().run_for(game::GuideHints::idle_seconds - 0.1);
        EXPECT_FALSE(hint_given(s)) << name << ": not before the idle time";
        s.driver().run_for(0.2);
        ASSERT_TRUE(hint_given(s)) << name;
        const game::DragHint& hint = *hint_of(s);

        const Vec3 start = game::place_of(*s.object(step.object));
        const Vec3 end = *step.target ? game::place_of(*s.object(step.target)) : step.point;
        EXPECT_EQ(hint.object, step.object) << name;
        EXPECT_LT(distance(hint.start, start), 1e-4f) << name << ": from the object";
        EXPECT_LT(distance(hint.end, end), 1e-4f) << name << ": to its goal";
        EXPECT_EQ(hint.shape, step.shape) << name;

        // The hand is on the way, drawn where the path says.
        const engine::GameObject& hand = s.game.find(game::DragHint::object_name);
        s.driver().run_for(game::DragHint::travel_seconds * 0.3);
        EXPECT_EQ(hand_alpha(s), 1) << name;
        const Vec3 on_path = game::hint_point(hint.shape, hint.start, hint.end, hint.progress);
        EXPECT_LT(distance_in_plane(hand.position(), on_path), 1e-4f) << name;
        EXPECT_GT(distance_in_plane(hand.position(), hint.start), 0.1f) << name << ": it has left the object";
        // Gone between showings, then back again.
        s.driver().run_for(game::DragHint::travel_seconds * 0.8);
        EXPECT_EQ(hand_alpha(s), 0) << name << ": resting between showings";
        s.driver().run_for(game::DragHint::pause_seconds);
        EXPECT_EQ(hand_alpha(s), 1) << name << ": shown again";

        s.press(step.object);
        EXPECT_FALSE(hint_given(s)) << name << ": a touch takes it away";
        EXPECT_EQ(hand_alpha(s), 0) << name;
        s.lift();
        EXPECT_TRUE(s.game.faults().empty()) << name << ": " << s.game.faults().front();
    }
}

// A finger that knows only the hint: it lands on the path's start, follows
// the path to its end, repeats the tool work there (or just holds) until the
// guide moves on, and lifts. The guide must then show the next step.
TEST(DragHints, AFingerThatFollowsOnlyTheHintsPathDoesEveryDragStep) {
    for (const DragStep& step : drag_steps) {
        const std::string name = name_of(step);
        test::StageFixture s(step.scene, step.scene + 1);
        reach(s, step.scene, step.reach);
        ASSERT_TRUE(s.driver().run_until([&] { return hint_given(s); }, 3)) << name;
        const game::DragHint hint = *hint_of(s);
        const engine::GameObject* dragged = s.object(hint.object);

        s.press_at(hint.start);
        // Taken, the object turns the guide to where it goes.
        const Vec3 held_place = *game::arrow::tip(s.game.engine);
        const engine::GameObject* pointed_while_held = game::arrow::pointed_at(s.game.engine);
        constexpr int frames_along = 60;
        const auto follow = [&](float from) {
            for (int i = 1; i <= frames_along; ++i) {
                const float p = from + (1 - from) * static_cast<float>(i) / frames_along;
                s.move_to(game::hint_point(hint.shape, hint.start, hint.end, p));
                s.driver().step();
            }
        };
        follow(0);
        const float work_from = hint.shape == game::HintShape::line ? 1 : game::travel_share;
        for (int round = 0; round < 10 && !guide_moved_from(s.game.engine, held_place); ++round) follow(work_from);
        s.lift();

        // The guide shows the next step: it has left where it went when the
        // object was taken, or points at something new there (an egg to crack).
        s.driver().run_for(1.5);
        EXPECT_TRUE(guide_moved_from(s.game.engine, held_place) ||
                    game::arrow::pointed_at(s.game.engine) != pointed_while_held)
            << name << ": the guide stays where it was";
        bool came_back = false;
        for (int frame = 0; frame < 120; ++frame, s.driver().step())
            came_back = came_back || game::arrow::pointed_at(s.game.engine) == dragged;
        EXPECT_FALSE(came_back) << name << ": the guide came back to it";
        EXPECT_TRUE(s.game.faults().empty()) << name << ": " << s.game.faults().front();
    }
}

TEST(DragHints, AnArrowAtAButtonStaysAPlainArrow) {
    for (const TapStep& step : tap_steps) {
        test::StageFixture s(step.scene, step.scene + 1);
        reach(s, step.scene, step.reach);
        for (int frame = 0; frame < 300; ++frame, s.driver().step())
            ASSERT_FALSE(hint_given(s)) << "scene " << step.scene << ", " << step.what;
        EXPECT_NE(game::arrow::tip(s.game.engine), std::nullopt) << step.what << ": the arrow shows";
    }
}

TEST(DragHints, WithTheSettingOffNoDragStepGivesAHint) {
    for (const DragStep& step : drag_steps) {
        test::StageFixture s(step.scene, step.scene + 1);
        s.game.engine.settings().set("guide_hints", false);
        reach(s, step.scene, step.reach);
        s.driver().run_for(6);
        EXPECT_FALSE(hint_given(s)) << name_of(step);
        // One given as the loading screen went, before the setting went off, is taken away.
        if (s.game.find_or_null(game::DragHint::object_name)) {
            EXPECT_EQ(hand_alpha(s), 0) << name_of(step);
        }
    }
}
