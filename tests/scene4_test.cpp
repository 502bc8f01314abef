/*
 * Plays the mixing stage with a simulated finger and checks what the engine shows frame by frame.
 * A test builds its own Stage, whose helpers carry out one step each with press, glide and lift,
 * and the steps build on each other: flour, eggs one to four, chocolate, machine. Glides end on a
 * sign that the stage took the object, such as a removed script or a raised count, so later times
 * can be measured from that moment. Results are read from positions, scales, script counts, log
 * lines and sound or particle events, and a list of engine faults that should stay empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/media/animation.hpp"
#include "engine/media/particles.hpp"
#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/input/drag.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene4/collision_script_scene4a.hpp"
#include "game/stages/scene4/drag_scene4.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using test::ArrowPlace;

// Tolerance for positions reached by a tween, where floats may end a hair off. Values the stage
// sets outright are compared with EXPECT_EQ instead.
constexpr float near = 1e-4f;
// One frame in seconds, used to turn a count of single steps into time: 132 steps are 2.2 s.
constexpr double frame = 1.0 / 60;

// Where a child following the guide arrow puts what it holds: the mixing
// bowl's opening, and the arrow's tip at the bowl's right rim for the eggs.
const Vec3 into_the_bowl{0.25f, 0.29f, 0};
const Vec3 at_the_rim{1.28f, 0.9f, 0};
// Places away from every zone, reached on ways that cross none.
const Vec3 on_the_wall{-2, 2.2f, 0};
const Vec3 above_the_basket{4.7f, 2.2f, 0};

// The first two numbers place the arrow's pivot, not its tip; the third is its turn in degrees and
// the fourth, where given, its size. The layout test works out the tips from these, so a changed
// place has to pass there as well as in the tests that expect it.
const ArrowPlace at_flour_bowl{-3.2f, 1.48f, 5.7f};
const ArrowPlace into_mixing_bowl{0.13f, 1.48f, 5.7f};
const ArrowPlace at_eggs{3.33f, -0.34f, 5.7f};
const ArrowPlace at_egg_zone{1.16f, 2.03f, 5.7f};
const ArrowPlace at_chocolate_bowl{-3.49f, -0.56f, 5.7f};
const ArrowPlace at_mixing_machine{2.6f, 1.07f, 46.55f};
const ArrowPlace at_switch_on{-0.75f, 2.67f, 53.61f, 0.5811146f};
const ArrowPlace at_switch_off{-0.7f, 1.32f, 53.61f, 0.5811146f};

// A local position, compared without a tolerance, so it has to match to the digit where the
// chocolate bowl is put.
const Vec3 pouring_place{-1.822918f, 0.1269301f, 0};
// Where a dropped egg lies before it is cracked, and so the start of its first move on the
// timeline. It also serves as a point to tap before any egg lies there.
const Vec3 dropped_egg_rest{1.2f, 0.05f, 0.7f};

// Scene 4 past its loading overlay, with a bare scene 5 to leave for.
struct Stage : test::StageFixture {
    // With false the stage starts under its loading overlay, as the autoplay test needs; the tests
    // that play by hand take the default and can press at once.
    explicit Stage(bool past_the_overlay = true) : StageFixture(4, 5, past_the_overlay) {}

    // Reads whether the animation is enabled, which is not the same as playing; the egg timeline
    // checks both. Like the two helpers below it uses the object without a null check, so the
    // object must still exist, though it may be inactive.
    bool animating(const std::string& name) const { return object(name)->get<engine::Animation>().enabled(); }
    Vec3 scale(const std::string& name) const { return object(name)->local_scale(); }
    int egg_count() const { return object("EggZone")->get<game::CollisionScriptScene4a>().eggCount; }
    bool arrow_shown() const { return test::guide_arrow_visible(game.engine); }

    // --- the steps of the stage, each done the way it succeeds ---
    void pour_flour() {
        // The bowl's drag script goes away when the pour is complete, so its count is the sign to
        // wait for. The flour needs about 2.2 s over the bowl, which leaves room within the 3 s
        // limit.
        press("FloorBaowl");
        glide_to({0.1f, 0.35f, 0});
        driver().run_until([&] { return scripts_on<game::DragScene4>("FloorBaowl") == 0; }, 3);
        lift();
        driver().run_for(1.1);  // the bowl goes back to the counter
    }
    // Eggs have to be dropped in order, because the glide ends when the count equals k: asking for
    // egg 3 while only one has been counted would never meet the condition.
    void drop_egg(int k) {
        press("Egg" + std::to_string(k));
        glide_to(at_the_rim, 0.6, [&] { return egg_count() == k; });
        lift();
    }
    void crack_egg(int k) {
        tap("DroppedEgg" + std::to_string(k));
        // The egg is finished about 4 s after the tap, when the next egg or the chocolate bowl is
        // handed out, so 4.2 s is just enough to go on. The yolk is still growing then, until
        // about 5 s.
        driver().run_for(4.2);
    }
    void play_to_chocolate() {
        // Egg 1 stays refused until the flour is full, so the pour has to come first. Each egg is
        // cracked before the next is dropped, since the crack is what enables the next one.
        pour_flour();
        for (int k = 1; k <= 4; ++k) {
            drop_egg(k);
            crack_egg(k);
        }
    }
    // True once the zone has taken the bowl and its drag script is gone. It is also true before
    // the first press, because that press is what adds the script, so ask only after pressing the
    // bowl.
    bool bowl_set_down() const { return scripts_on<game::Drag>("ChoclateBaowl") == 0; }
    void pour_chocolate() {
        press("ChoclateBaowl");
        glide_to(into_the_bowl, 0.6, [&] { return bowl_set_down(); });
        lift();
        // The pour and the way back to the counter end about 3.5 s after the bowl is set down. A
        // shorter wait would leave it moving when the next step starts.
        driver().run_for(3.6);
    }
    void mount_machine() {
        press("MixingMachine");
        // Machine is hidden until the zone swaps it in for the dragged MixingMachine, so its
        // becoming active marks the mounting. The dragged object is destroyed at that moment and
        // can't be asked.
        glide_to(into_the_bowl, 0.6, [&] { return active("Machine"); });
        lift();
    }
    void play_to_machine() {
        play_to_chocolate();
        pour_chocolate();
        mount_machine();
    }

    // Keeps the log lines that begin with "Trigger ", in order. Something entering a zone gives
    // two of them, the zone's name first and then the object's, so one egg adds "Trigger EggZone"
    // and "Trigger Egg1".
    std::vector<std::string> zone_lines() const {
        std::vector<std::string> lines;
        for (const auto& l : game.log_lines())
            if (l.rfind("Trigger ", 0) == 0) lines.push_back(l);
        return lines;
    }
};

// Compares world x and y within the tolerance and leaves z out, so it says nothing about depth.
// The text tells apart several calls within one test.
void expect_at(const GameObject& o, float x, float y, const std::string& when) {
    EXPECT_NEAR(o.position().x, x, near) << when;
    EXPECT_NEAR(o.position().y, y, near) << when;
}

}  // namespace

// ----------------------------------------------------------------------------
// The whole stage
// ----------------------------------------------------------------------------

TEST(MixingStage, StartsWithOnlyTheFlourBowlToDrag) {
    Stage s;
    for (const char* b : {"Egg1", "Egg2", "Egg3", "Egg4", "ChoclateBaowl", "MixingMachine", "mButton"})
        EXPECT_FALSE(s.button_enabled(b)) << b;
    EXPECT_TRUE(s.button_enabled("Machine")) << "nothing in the stage enables it";
    for (const char* hidden : {"ChocoZone", "MixerZone", "EggZone", "Machine", "EggAnim", "Batter", "DroppedEgg1",
                               "DroppedEgg2", "DroppedEgg3", "DroppedEgg4"})
        EXPECT_FALSE(s.active(hidden)) << hidden;
    for (const char* still : {"Machine", "EggAnim", "Layer1"}) EXPECT_FALSE(s.animating(still)) << still;
    // The flour starts flat and grows only in y, which is why later checks read its height as the
    // progress of the pour.
    EXPECT_EQ(s.scale("Flour"), (Vec3{1, 0, 1})) << "the pour finishes when it reaches (1, 1, 1)";
    for (const char* grown : {"Yolk1", "Yolk2", "Yolk3", "Yolk4", "Layer1", "Layer"}) EXPECT_EQ(s.scale(grown).y, 0) << grown;
    EXPECT_EQ(s.alpha("BrokeArrow"), 0);
    EXPECT_EQ(s.scripts_on<game::DragScene4>("FloorBaowl"), 1u);
    EXPECT_EQ(s.egg_count(), 0);
    s.expect_arrow(at_flour_bowl, "at the start");
    // The button waits to the right of x = 5.93 and is brought in to x = 4 once the machine has
    // been switched off.
    EXPECT_GT(s.object("NxtBtn")->position().x, 5.33f + 0.6f) << "out of view";
    // A second without any touch, so that a fault raised by a script merely running would show up
    // too.
    s.driver().run_for(1);
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

TEST(MixingStage, TheAutoplayScriptPlaysTheStageToSceneFiveWithNoFaultAndOnlyTheHeldObjectsInTheZones) {
    // Starts with the overlay still up, so the script has to get past it by itself before it can
    // play.
    Stage s(false);
    EXPECT_TRUE(s.autoplay_leads_on());
    // Six entries of two lines each, in the order of play. The whole list is compared, so an extra
    // entry, such as a resting object touching a zone as it opens, fails the test. The flour bowl
    // isn't in it because its pour logs "working" and no zone line.
    const std::vector<std::string> expected = {
        "Trigger EggZone",   "Trigger Egg1",          "Trigger EggZone",   "Trigger Egg2",
        "Trigger EggZone",   "Trigger Egg3",          "Trigger EggZone",   "Trigger Egg4",
        "Trigger ChocoZone", "Trigger ChoclateBaowl", "Trigger MixerZone", "Trigger MixingMachine"};
    EXPECT_EQ(s.zone_lines(), expected);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EggSound"), 4u);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EndSound"), 1u);
}

// Each arrow step's tip (the arrow points down at turn 0, its tip 1.2 below
// its pivot at size 1) lands on what the child must touch next.
TEST(MixingStageLayout, EveryArrowStepPointsAtWhatComesNextAndEveryTouchAreaIsBigEnough) {
    Stage s;
    // The machine starts hidden; it is shown here so that it and the switch on its head are
    // measured as they stand in play.
    s.object("Machine")->set_active(true);
    // Turns the downward arrow about its pivot: at turn 0 the sine is 0 and the tip lies straight
    // below. For the switch-on arrow, turn 53.61 and size 0.5811, the length is 0.697, so the tip
    // is at x = -0.75 + 0.561 = -0.19 and y = 2.67 - 0.414 = 2.26.
    const auto tip = [](const ArrowPlace& p) {
        const float a = p.turn * std::numbers::pi_v<float> / 180;
        return Vec3{p.x + 1.2f * p.size * std::sin(a), p.y - 1.2f * p.size * std::cos(a), 0};
    };
    // Looks only at x and y, so a collider at another depth counts as covered. The slack widens
    // the box on all four sides; with 0 the tip has to be strictly inside.
    const auto covers = [&](const std::string& name, const Vec3& point, float slack) {
        const engine::Bounds b = s.object(name)->get<engine::Collider>().world_bounds();
        return point.x > b.min.x - slack && point.x < b.max.x + slack && point.y > b.min.y - slack &&
               point.y < b.max.y + slack;
    };
    struct Step {
        ArrowPlace arrow;
        const char* target;  // the collider the tip must reach
        float slack;         // how far off it may be, for a target seen from above
    };
    // The same arrow serves all four eggs, so the first and the last are both checked against it.
    const Step steps[] = {
        {at_flour_bowl, "FloorBaowl", 0.15f}, {into_mixing_bowl, "MixerZone", 0},  {at_eggs, "Egg1", 0},
        {at_eggs, "Egg4", 0},                 {at_egg_zone, "EggZone", 0},         {at_chocolate_bowl, "ChoclateBaowl", 0.2f},
        {at_mixing_machine, "MixingMachine", 0.45f}, {at_switch_on, "mButton", 0},
    };
    for (const Step& step : steps) {
        const Vec3 t = tip(step.arrow);
        EXPECT_TRUE(covers(step.target, t, step.slack)) << step.target << ": tip at " << t.x << ", " << t.y;
    }

    // The switch-off hint points at the switch once the machine is down in the bowl.
    s.object("Machine")->set_position({-0.1f, 0, 0.95f});
    EXPECT_TRUE(covers("mButton", tip(at_switch_off), 0));

    for (const char* pressed : {"FloorBaowl", "Egg1", "Egg2", "Egg3", "Egg4", "DroppedEgg1", "ChoclateBaowl",
                                "MixingMachine", "Machine", "mButton", "NxtBtn"}) {
        // World bounds include the object's scale, so a shrunken object fails even if its collider
        // is large enough by itself.
        const engine::Bounds b = s.object(pressed)->get<engine::Collider>().world_bounds();
        EXPECT_GE(b.max.x - b.min.x, 0.9f) << pressed;
        EXPECT_GE(b.max.y - b.min.y, 0.9f) << pressed;
    }
}

// ----------------------------------------------------------------------------
// The flour bowl
// ----------------------------------------------------------------------------

TEST(MixingStageFlour, PoursFromTheFirstDragCallInsideItsAreaAndFinishesOnTheCallAfterTheFlourIsFull) {
    Stage s;
    const Vec3 bowl = s.object("FloorBaowl")->position();
    s.press_exactly_at(bowl.x, bowl.y);  // no grab offset: the bowl's origin follows the point exactly

    struct Spot {
        float x, y;
    };
    // The first four spots lie just past one edge each: right, left, top and bottom. Together with
    // the inside point (1.22, 0.57) they pin the right edge between 1.22 and 1.23 and the top edge
    // between 0.57 and 0.58. The last two lie further off.
    const Spot outside[] = {{1.23f, 0}, {-1.48f, 0}, {0, 0.58f}, {0, -0.61f}, {2, 0}, {-0.1f, 1.5f}};
    for (const Spot& p : outside) {
        s.point_exactly_at(p.x, p.y);
        s.driver().step(3);
        EXPECT_EQ(s.logged("working"), 0u) << "bowl at " << p.x << ", " << p.y;
        EXPECT_EQ(s.count(engine::EventKind::Particles, "floor"), 0u) << "bowl at " << p.x << ", " << p.y;
    }
    s.expect_arrow(into_mixing_bowl, "flour bowl held");

    // A single step gives a single drag call, so exactly one line and one start of the stream are
    // due.
    s.point_exactly_at(1.22f, 0.57f);
    s.driver().step();
    EXPECT_EQ(s.logged("working"), 1u) << "the first drag call inside pours";
    EXPECT_EQ(s.count(engine::EventKind::Particles, "floor"), 1u);

    // Held still over the bowl: every frame pours again, the flour stream flows on.
    int frames_inside = 1;
    // Counts the frames until the flour is full, beginning with the one already spent inside. The
    // limit of 400 frames, about 6.7 s, makes a stalled pour fail the check below instead of
    // hanging the test.
    while (s.scale("Flour") != Vec3{1, 1, 1} && frames_inside < 400) {
        s.driver().step();
        ++frames_inside;
    }
    EXPECT_NEAR(frames_inside * frame, 2.2, 2.5 * frame) << "the flour rises from 1.2 s to 2.2 s";
    EXPECT_EQ(s.scale("FlourHeap").y, 0) << "the bowl's own flour is gone";
    EXPECT_EQ(s.scripts_on<game::DragScene4>("FloorBaowl"), 1u) << "full, but no drag call has seen it yet";
    EXPECT_FALSE(s.button_enabled("Egg1"));
    EXPECT_EQ(s.count(engine::EventKind::Particles, "floor"), 1u) << "started once, not on every frame";
    EXPECT_TRUE(s.object("floor")->get<engine::ParticleEffect>().is_playing());

    // The drag call checks for full flour, and the flour became full after the last call had run.
    // One more frame lets the script see it, remove itself, stop the stream and free the first
    // egg.
    s.driver().step();
    EXPECT_EQ(s.scripts_on<game::DragScene4>("FloorBaowl"), 0u);
    EXPECT_FALSE(s.object("floor")->get<engine::ParticleEffect>().is_playing());
    EXPECT_TRUE(s.button_enabled("Egg1"));
    s.expect_arrow(at_eggs, "flour poured");
    // The finishing call logs too: if the flour is full after 132 frames, 133 lines are due.
    EXPECT_EQ(s.logged("working"), static_cast<std::size_t>(frames_inside + 1)) << "one line per drag call inside";

    const engine::Sprite& bowl_look = s.object("FloorBaowl")->get<engine::Sprite>();
    EXPECT_EQ(bowl_look.current_image(), "art/scene4/flour_bowl_empty.svg") << "the emptied bowl looks empty";
    // The finger still holds its point over the mixing bowl, so reaching the counter shows that
    // the bowl has stopped following it.
    s.driver().run_for(1.05);
    expect_at(*s.object("FloorBaowl"), -3.31f, -0.3f, "back on the counter, still held");
    s.driver().release();
    s.driver().step();
    expect_at(*s.object("FloorBaowl"), -3.31f, -0.3f, "no drag script left to send it home");
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// A bowl let go used to pour on by itself: flour streamed onto the counter
// for ever, the mixing bowl showed a mound and the eggs stayed refused.
// Now the pour runs only while the bowl is held over the mixing bowl, and
// in two goes it takes as many frames over the bowl as in one.
TEST(MixingStageFlour, ABowlLetGoStopsPouringAtOnceGoesHomeAndCarriesOnWhenTakenOverTheBowlAgain) {
    const Vec3 over_the_bowl{0.1f, 0.35f, 0};
    // Returns every "working" line logged so far, not only those of this go. That is what lets a
    // pour in two goes be compared with one in a single go.
    const auto pour_to_the_end = [&](Stage& s) {
        s.press("FloorBaowl");
        s.glide_to(over_the_bowl);
        s.driver().run_until([&] { return s.scripts_on<game::DragScene4>("FloorBaowl") == 0; }, 3);
        return s.logged("working");
    };
    Stage in_one_go;
    const std::size_t frames_over_the_bowl = pour_to_the_end(in_one_go);

    struct Case {
        const char* what;
        double held_over;  // seconds held still over the bowl before it is taken away
        bool let_go_there;
    };
    // After 1.7 s the flour is partly up, since it rises between 1.2 s and 2.2 s; after a single
    // frame it hasn't begun. The two cases thus stop the pour on either side of that start.
    const Case cases[] = {
        {"let go over the mixing bowl", 1.7, true},
        {"brushed over it for a frame and let go on the wall", 0, false},
    };
    for (const Case& c : cases) {
        Stage s;
        const Vec3 home = s.object("FloorBaowl")->local_position();
        s.press("FloorBaowl");
        // Stops at the first line logged, so the time held over the bowl counts from the first
        // frame of the pour rather than from the end of the glide.
        s.glide_to(over_the_bowl, 0.5, [&] { return s.logged("working") > 0; });
        s.driver().run_for(c.held_over);
        if (!c.let_go_there) s.glide_to(on_the_wall, 0.2);
        s.lift();
        const auto& stream = s.object("floor")->get<engine::ParticleEffect>();
        EXPECT_FALSE(stream.is_playing()) << c.what;
        EXPECT_EQ(s.object("FloorBaowl")->local_position(), home) << c.what;
        s.expect_arrow(at_flour_bowl, c.what);
        // Both heights are noted right after the release. The 20 s that follow are far longer than
        // a whole pour, so even a slow leak would change them.
        const float flour = s.scale("Flour").y, heap = s.scale("FlourHeap").y;

        s.driver().run_for(20);
        EXPECT_FALSE(stream.is_playing()) << c.what;
        EXPECT_EQ(s.scale("Flour").y, flour) << c.what << ": the mound stays as it was";
        EXPECT_EQ(s.scale("FlourHeap").y, heap) << c.what;
        EXPECT_FALSE(s.button_enabled("Egg1")) << c.what;

        // This call also plays the second go, and the checks below depend on it having run.
        // Stopping and starting again may cost a frame or so, hence the margin of three.
        EXPECT_NEAR(static_cast<double>(pour_to_the_end(s)), static_cast<double>(frames_over_the_bowl), 3) << c.what;
        EXPECT_EQ(s.scale("Flour"), (Vec3{1, 1, 1})) << c.what;
        EXPECT_TRUE(s.button_enabled("Egg1")) << c.what;
        s.expect_arrow(at_eggs, c.what);
        EXPECT_EQ(s.game.faults(), std::vector<std::string>{}) << c.what;
    }
}

// The flour can become full in the frame before the finger lifts: the
// release finishes the pour then, as the next drag call would have.
TEST(MixingStageFlour, ABowlLetGoJustAsTheFlourIsFullFinishesThePour) {
    Stage s;
    s.press("FloorBaowl");
    s.glide_to({0.1f, 0.35f, 0});
    // Ends in the very frame the flour becomes full, before the next drag call. Any further step
    // here would let that call finish the pour, and the release would have nothing left to show.
    s.driver().run_until([&] { return s.scale("Flour") == Vec3{1, 1, 1}; }, 3);
    ASSERT_EQ(s.scripts_on<game::DragScene4>("FloorBaowl"), 1u) << "no drag call has seen it full yet";
    s.lift();
    EXPECT_EQ(s.scripts_on<game::DragScene4>("FloorBaowl"), 0u);
    EXPECT_TRUE(s.button_enabled("Egg1"));
    s.expect_arrow(at_eggs, "poured");
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// ----------------------------------------------------------------------------
// The eggs
// ----------------------------------------------------------------------------

TEST(MixingStageEggs, EachEggIsTakenAtTheRimCountedAndCrackedOnItsTimeline) {
    Stage s;
    s.pour_flour();
    for (int k = 1; k <= 4; ++k) {
        const std::string egg = "Egg" + std::to_string(k), dropped = "DroppedEgg" + std::to_string(k);
        const std::string yolk = "Yolk" + std::to_string(k);
        SCOPED_TRACE(egg);
        // The log grows over the four rounds, so the count is noted here and only the two lines of
        // this egg are looked for.
        const std::size_t zone_lines = s.zone_lines().size();

        s.press(egg);
        EXPECT_TRUE(s.active("EggZone"));
        s.expect_arrow(at_egg_zone, "egg held");
        // The finger is still down when this ends, so the checks that follow see the egg taken by
        // the zone and not by a release.
        s.glide_to(at_the_rim, 0.6, [&] { return s.egg_count() == k; });
        EXPECT_EQ(s.object(egg), nullptr) << "taken while still held";
        EXPECT_TRUE(s.active(dropped));
        EXPECT_EQ(s.egg_count(), k);
        EXPECT_EQ(s.scripts_on<game::BlinkEffect>("BrokeArrow"), 1u);
        EXPECT_FALSE(s.arrow_shown());
        EXPECT_EQ(s.zone_lines().size(), zone_lines + 2);
        EXPECT_EQ(s.zone_lines().back(), "Trigger " + egg);
        s.lift();
        s.driver().run_for(0.3);
        EXPECT_TRUE(s.active("EggZone")) << "the egg's release never came";
        EXPECT_FALSE(s.arrow_shown());

        // The tap: movment runs when the finger lifts over the egg.
        s.driver().press(s.game.centre_of(dropped));
        s.driver().run_for(0.1);
        s.driver().release();
        // The dropped egg's button is disabled as soon as the crack begins. Waiting for that gives
        // the timeline a start that doesn't depend on how many frames the release took to arrive.
        s.driver().run_until([&] { return !s.button_enabled(dropped); }, 0.2);
        const double tapped = s.now();
        // The hint blinks again for each new egg, so it is only hidden between eggs; after the
        // last one it is destroyed.
        if (k < 4) {
            EXPECT_EQ(s.alpha("BrokeArrow"), 0);
            EXPECT_EQ(s.scripts_on<game::BlinkEffect>("BrokeArrow"), 0u);
        } else {
            EXPECT_EQ(s.object("BrokeArrow"), nullptr);
        }
        const GameObject& e = *s.object(dropped);
        s.run_until_time(tapped + 0.45);
        expect_at(e, dropped_egg_rest.x, dropped_egg_rest.y, "before the first move");
        s.run_until_time(tapped + 1.0);
        // The first move runs from 0.5 s to 1.5 s, so at 1.0 s x should be (1.2 + 2.043) / 2 =
        // 1.62. The egg covers 0.843 in that second, so a margin of 0.05 allows about three frames
        // of delay.
        EXPECT_NEAR(e.position().x, (dropped_egg_rest.x + 2.043f) / 2, 0.05f) << "halfway, linear";
        s.run_until_time(tapped + 1.55);
        expect_at(e, 2.043f, -0.99f, "knocked on the counter");
        s.run_until_time(tapped + 1.95);
        expect_at(e, 2.043f, -0.99f, "waits before the second move");
        // The two checks stand 0.05 s on either side of the 2.5 s mark, so the sound can be
        // neither early nor late. The steps at 3 s and 4 s are bracketed in the same way.
        s.run_until_time(tapped + 2.45);
        EXPECT_EQ(s.count(engine::EventKind::Sound, "EggSound"), static_cast<std::size_t>(k - 1));
        s.run_until_time(tapped + 2.55);
        EXPECT_EQ(s.count(engine::EventKind::Sound, "EggSound"), static_cast<std::size_t>(k));
        s.run_until_time(tapped + 2.95);
        EXPECT_TRUE(s.active(dropped));
        EXPECT_FALSE(s.active("EggAnim"));
        s.run_until_time(tapped + 3.05);
        EXPECT_FALSE(s.active(dropped));
        expect_at(e, -0.06f, 1.656f, "over the bowl");
        EXPECT_TRUE(s.active("EggAnim"));
        EXPECT_TRUE(s.object("EggAnim")->get<engine::Animation>().is_playing());
        s.run_until_time(tapped + 3.95);
        EXPECT_TRUE(s.active("EggAnim"));
        EXPECT_EQ(s.scale(yolk).y, 0);
        EXPECT_FALSE(s.arrow_shown());
        s.run_until_time(tapped + 4.05);
        EXPECT_FALSE(s.active("EggAnim"));
        EXPECT_FALSE(s.animating("EggAnim"));
        EXPECT_GT(s.scale(yolk).y, 0);
        EXPECT_TRUE(s.arrow_shown());
        // An egg already carries its drag script when it is handed out, while the chocolate bowl
        // gets one from its first press. The expected counts of 1 and 0 follow from that.
        if (k < 4) {
            const std::string next = "Egg" + std::to_string(k + 1);
            EXPECT_TRUE(s.button_enabled(next));
            EXPECT_EQ(s.scripts_on<game::Drag>(next), 1u);
            s.expect_arrow(at_eggs, "next egg");
        } else {
            EXPECT_TRUE(s.button_enabled("ChoclateBaowl"));
            EXPECT_EQ(s.scripts_on<game::Drag>("ChoclateBaowl"), 0u) << "its press adds one";
            s.expect_arrow(at_chocolate_bowl, "eggs done");
        }
        s.run_until_time(tapped + 5.05);
        EXPECT_EQ(s.scale(yolk), (Vec3{1, 1, 1}));
    }
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

TEST(MixingStageEggs, TheCrackButtonDoesNothingBeforeAnEggIsDroppedOrASecondTime) {
    Stage s;
    s.pour_flour();
    // Adds up moves under way and egg sounds already played, so zero means that a crack neither
    // runs nor has run to its sound.
    const auto crack_requested = [&] {
        return s.game.engine.tweens().count(*s.object("DroppedEgg1")) + s.count(engine::EventKind::Sound, "EggSound");
    };

    // No egg yet: the dropped egg is not there to tap, and the method itself does nothing.
    s.game.tap(dropped_egg_rest);
    // Calls the method by name, going round the button, which can't be tapped while the egg is
    // hidden.
    s.game.engine.send_message(*s.object("Scene4"), "movment");
    // Longer than the 2.5 s at which a crack makes its sound, so one started by mistake would have
    // been heard by now.
    s.driver().run_for(3);
    EXPECT_EQ(crack_requested(), 0u);
    EXPECT_EQ(s.alpha("BrokeArrow"), 0);
    EXPECT_EQ(s.scripts_on<game::BlinkEffect>("BrokeArrow"), 0u);

    s.drop_egg(1);
    s.tap("DroppedEgg1");
    s.driver().run_for(0.2);
    s.game.tap("DroppedEgg1");  // again, while it waits for its first move
    // Enough for one whole crack. A second run started by the extra tap would have played its
    // sound within this time as well.
    s.driver().run_for(4.5);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EggSound"), 1u);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "DroppedEgg1"), 1u) << "its button sounded once";
    EXPECT_TRUE(s.button_enabled("Egg2"));
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

TEST(MixingStageEggs, AnEggLetGoAwayFromTheRimGoesBackAndClosesTheZone) {
    Stage s;
    s.pour_flour();
    // Noted before the press, because the drag moves the object from then on.
    const Vec3 home = s.object("Egg1")->local_position();
    s.press("Egg1");
    s.glide_to(above_the_basket);
    s.lift();
    s.driver().run_for(0.4);
    EXPECT_EQ(s.object("Egg1")->local_position(), home);
    EXPECT_FALSE(s.active("EggZone"));
    s.expect_arrow(at_eggs, "egg let go");
    EXPECT_EQ(s.egg_count(), 0);

    // A miss must neither use up the egg nor leave the zone shut for good, so the same egg is
    // tried again and has to be counted as the first.
    s.drop_egg(1);
    EXPECT_EQ(s.egg_count(), 1) << "the second try is taken";
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// A drag script used to be added on every press (and for the next egg when
// it was handed out), so an egg or the machine carried two: the second
// recorded its home after the first had moved the object, and a miss left
// the object where the finger let go.
TEST(MixingStageMisses, EveryEggAndTheMachineKeepOneDragScriptAndGoHomeAfterEachMiss) {
    struct Case {
        const char* object;
        void (*prepare)(Stage&);
        Vec3 missed_at;
    };
    // Each object has to be made available first: Egg2 is handed out by cracking Egg1, and the
    // machine by the chocolate. The lambdas capture nothing, which is what allows them to be
    // stored as plain function pointers.
    const Case cases[] = {
        {"Egg1", [](Stage& s) { s.pour_flour(); }, above_the_basket},
        {"Egg2", [](Stage& s) { s.pour_flour(); s.drop_egg(1); s.crack_egg(1); }, above_the_basket},
        {"MixingMachine", [](Stage& s) { s.play_to_chocolate(); s.pour_chocolate(); }, {2.5f, 2.5f, 0}},
    };
    for (const Case& c : cases) {
        Stage s;
        c.prepare(s);
        const Vec3 home = s.object(c.object)->local_position();
        // Two misses, because a script added by the second press, or a home recorded in the wrong
        // place, shows only from the second round on.
        for (int miss = 1; miss <= 2; ++miss) {
            s.press(c.object);
            s.glide_to(c.missed_at, 0.3);
            s.lift();
            s.driver().run_for(0.5);
            EXPECT_EQ(s.object(c.object)->local_position(), home) << c.object << ", miss " << miss;
            EXPECT_EQ(s.scripts_on<game::Drag>(c.object), 1u) << c.object << ", miss " << miss;
        }
        EXPECT_EQ(s.game.faults(), std::vector<std::string>{}) << c.object;
    }
}

// Taken again at once, while its button still showed its pressed look, an
// egg used to follow the finger with its zone shut and pass over the rim.
TEST(MixingStageMisses, AnythingGrabbedAgainRightAfterAMissIsTakenLikeAtTheFirstGrab) {
    struct Case {
        const char* object;
        void (*prepare)(Stage&);
        Vec3 missed_at, target;
        bool (*taken)(const Stage&);
    };
    // Each object shows that it was taken in its own way: a raised count, a removed script, or the
    // mounted machine appearing.
    const Case cases[] = {
        {"Egg1", [](Stage& s) { s.pour_flour(); }, above_the_basket, at_the_rim,
         [](const Stage& s) { return s.egg_count() == 1; }},
        {"ChoclateBaowl", [](Stage& s) { s.play_to_chocolate(); }, on_the_wall, into_the_bowl,
         [](const Stage& s) { return s.bowl_set_down(); }},
        {"MixingMachine", [](Stage& s) { s.play_to_chocolate(); s.pour_chocolate(); }, {2.5f, 2.5f, 0}, into_the_bowl,
         [](const Stage& s) { return s.active("Machine"); }},
    };
    for (const Case& c : cases) {
        Stage s;
        c.prepare(s);
        s.press(c.object);
        s.glide_to(c.missed_at, 0.3);
        s.lift();
        // Only 0.05 s, about three frames, so the button is still in its pressed look. A longer
        // wait would turn this into the plain second try that other tests cover.
        s.driver().run_for(0.05);
        s.press(c.object);
        s.glide_to(c.target, 0.7, [&] { return c.taken(s); });
        EXPECT_TRUE(c.taken(s)) << c.object;
        s.lift();
        EXPECT_EQ(s.game.faults(), std::vector<std::string>{}) << c.object;
    }
}

// ----------------------------------------------------------------------------
// The chocolate bowl
// ----------------------------------------------------------------------------

TEST(MixingStageChocolate, TheBowlIsSetDownWhileHeldAndPoursOnItsClock) {
    Stage s;
    s.play_to_chocolate();
    s.press("ChoclateBaowl");
    EXPECT_TRUE(s.active("ChocoZone"));
    s.expect_arrow(into_mixing_bowl, "chocolate bowl held");
    s.glide_to(into_the_bowl, 0.6, [&] { return s.bowl_set_down(); });
    // An assertion, because all the times below count from this moment and would mean nothing if
    // the bowl had not been taken.
    ASSERT_TRUE(s.bowl_set_down());
    const double arrived = s.now();
    GameObject& bowl = *s.object("ChoclateBaowl");
    EXPECT_EQ(bowl.local_position(), pouring_place);
    EXPECT_TRUE(s.button_enabled("MixingMachine"));
    s.expect_arrow(at_mixing_machine, "chocolate poured");
    // The finger moves on while still down. A drag script still at work would pull the bowl along.
    s.glide_to(into_the_bowl + Vec3{0.5f, 0.3f, 0}, 0.2);
    EXPECT_EQ(bowl.local_position().x, pouring_place.x) << "no longer follows the finger";

    s.run_until_time(arrived + 0.6);
    EXPECT_GT(s.scale("Layer").y, 0.5f) << "the stream runs";
    EXPECT_LT(bowl.rotation().z, -50);
    s.run_until_time(arrived + 1.25);
    EXPECT_EQ(s.scale("ChocoInBowl").y, 0) << "the bowl is empty";
    s.run_until_time(arrived + 2.05);
    EXPECT_EQ(s.scale("Layer").y, 0);
    // The chocolate layer now covers flour and yolks, so these are flattened while Layer1 stands
    // at full size.
    for (const char* covered : {"Flour", "Yolk1", "Yolk2", "Yolk3", "Yolk4"}) EXPECT_EQ(s.scale(covered).y, 0) << covered;
    EXPECT_EQ(s.scale("Layer1"), (Vec3{1, 1, 1}));
    EXPECT_NEAR(bowl.rotation().z, 0, 0.5f) << "upright again";
    // The bowl is still in its pouring place here and on the counter at 3.55 s, so the way back
    // lies between the two. The waits of 3.6 s elsewhere rely on this.
    s.run_until_time(arrived + 2.45);
    EXPECT_EQ(bowl.local_position().x, pouring_place.x);
    s.run_until_time(arrived + 3.55);
    EXPECT_NEAR(bowl.local_position().x, -3.5f, near);
    EXPECT_NEAR(bowl.local_position().y, -2.16f, near);
    s.lift();
    EXPECT_EQ(s.logged("Trigger ChoclateBaowl"), 1u) << "taken once, never entered again";
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// The arrow goes back to the bowl only when its zone did not take it.
TEST(MixingStageChocolate, LettingGoOfTheBowlPointsBackAtItOnlyWhenItWasNotTaken) {
    struct Case {
        const char* what;
        bool reach_the_bowl;
        ArrowPlace arrow_after;
        std::size_t working_lines;
    };
    // The line count tells the two releases apart: one that reaches the bowl's drag script after a
    // miss logs "working" once, and one after the zone has taken the bowl logs nothing.
    const Case cases[] = {
        {"let go at once after it was set down", true, at_mixing_machine, 0},
        {"dropped on the wall", false, at_chocolate_bowl, 1},
    };
    for (const Case& c : cases) {
        Stage s;
        s.play_to_chocolate();
        const Vec3 home = s.object("ChoclateBaowl")->local_position();
        const std::size_t working_before = s.logged("working");  // the flour bowl's lines
        s.press("ChoclateBaowl");
        if (c.reach_the_bowl) {
            s.glide_to(into_the_bowl, 0.6, [&] { return s.bowl_set_down(); });
            s.driver().run_for(0.6);                               // while it tips over
            // The finger has to be on the bowl when it lifts, so that this release gets every
            // chance to be treated as the bowl's own.
            s.glide_to(s.game.centre_of("ChoclateBaowl"), 0.1);  // onto the bowl where it now stands
        } else {
            s.glide_to(on_the_wall);
        }
        s.lift();
        s.driver().run_for(0.4);
        s.expect_arrow(c.arrow_after, c.what);
        EXPECT_EQ(s.logged("working") - working_before, c.working_lines) << c.what;
        EXPECT_FALSE(s.active("ChocoZone")) << c.what;
        if (!c.reach_the_bowl) {
            EXPECT_EQ(s.object("ChoclateBaowl")->local_position(), home) << c.what;
        }
        EXPECT_EQ(s.game.faults(), std::vector<std::string>{}) << c.what;
    }
}

TEST(MixingStageChocolate, ASecondTryAfterAMissIsSetDownTooAndTheEmptiedBowlCannotPourAgain) {
    Stage s;
    s.play_to_chocolate();
    s.press("ChoclateBaowl");
    s.glide_to(on_the_wall);
    s.lift();
    s.driver().run_for(0.5);  // the bowl's button finishes its tap
    s.press("ChoclateBaowl");
    EXPECT_EQ(s.scripts_on<game::Drag>("ChoclateBaowl"), 1u) << "the bowl keeps the one drag script it had";
    s.glide_to(into_the_bowl, 0.6, [&] { return s.bowl_set_down(); });
    ASSERT_TRUE(s.bowl_set_down());
    // Moving on and then lifting are the two ways a leftover drag script would give itself away:
    // the first would pull the bowl along, the second would send it home.
    s.glide_to(into_the_bowl + Vec3{0.6f, -0.4f, 0}, 0.2);
    EXPECT_EQ(s.object("ChoclateBaowl")->local_position(), pouring_place) << "stays where it was set down";
    s.lift();
    EXPECT_EQ(s.object("ChoclateBaowl")->local_position(), pouring_place) << "and is not sent home";
    s.driver().run_for(3.6);

    EXPECT_FALSE(s.button_enabled("ChoclateBaowl"));
    // Counts every log line, not just the zone's, so a zone entry and a "working" line from the
    // release would both be noticed.
    const std::size_t lines = s.game.log_lines().size();
    s.press("ChoclateBaowl");
    s.glide_to(into_the_bowl);
    s.lift();
    s.driver().run_for(2);
    EXPECT_EQ(s.game.log_lines().size(), lines) << "no zone, no second pour";
    EXPECT_NEAR(s.object("ChoclateBaowl")->local_position().x, -3.5f, near);
    s.expect_arrow(at_mixing_machine, "the arrow stays on the machine");
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// Something that reaches an open zone without being dragged (carried by a
// tween, or standing there when the zone opens) is not the child's doing.
TEST(MixingStageChocolate, TheBowlZonesLeaveAloneWhatNobodyDrags) {
    Stage s;
    GameObject& bowl = *s.object("ChoclateBaowl");
    // Opens the zone by hand and moves the bowl into it without a press, so nothing is being
    // dragged when they meet.
    s.object("ChocoZone")->set_active(true);
    bowl.set_position({-1.2f, -0.2f, 0});
    s.driver().step(2);
    // The meeting is still logged, which proves that the zone did notice the bowl. Without this
    // check the test would also pass if the two had never touched.
    EXPECT_EQ(s.zone_lines(), (std::vector<std::string>{"Trigger ChocoZone", "Trigger ChoclateBaowl"}));
    expect_at(bowl, -1.2f, -0.2f, "not set down");
    EXPECT_EQ(s.game.engine.tweens().count(bowl), 0u) << "no pour";
    EXPECT_FALSE(s.button_enabled("MixingMachine"));
    s.expect_arrow(at_flour_bowl, "the arrow stays where it was");
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// ----------------------------------------------------------------------------
// The mixing machine
// ----------------------------------------------------------------------------

TEST(MixingStageMachine, IsMountedSwitchedOnOnceAndSwitchedOffWithTheFlourish) {
    Stage s;
    s.play_to_chocolate();
    s.pour_chocolate();

    s.press("MixingMachine");
    EXPECT_EQ(s.scripts_on<game::Drag>("MixingMachine"), 1u);
    EXPECT_TRUE(s.active("MixerZone"));
    // The first press on the machine removes the chocolate zone for good. Later presses have to
    // manage without it, which the test of a second try checks.
    EXPECT_EQ(s.object("ChocoZone"), nullptr) << "destroyed";
    s.expect_arrow(into_mixing_bowl, "machine held");
    s.glide_to(into_the_bowl, 0.6, [&] { return s.active("Machine"); });
    EXPECT_EQ(s.object("MixingMachine"), nullptr) << "swapped for the machine in the bowl";
    s.lift();
    s.expect_arrow(at_switch_on, "machine mounted");

    s.tap("mButton");  // the switch on the machine's head
    // The tap itself lets time pass, so the start is set half a second back to come near the
    // moment the switch acted. The checks below keep about 0.1 s of margin for that reason.
    const double on = s.now() - 0.5;
    EXPECT_EQ(s.count(engine::EventKind::Sound, "MachineSound"), 1u);
    EXPECT_TRUE(s.object("MachineSound")->get<engine::SoundSource>().is_playing());
    // From here on the switch alone answers: the machine's own button is off, while the switch
    // stays on for the second tap.
    EXPECT_FALSE(s.button_enabled("Machine"));
    EXPECT_TRUE(s.button_enabled("mButton"));
    EXPECT_TRUE(s.animating("Machine"));
    EXPECT_TRUE(s.animating("Layer1"));
    EXPECT_FALSE(s.arrow_shown());
    s.run_until_time(on + 1.1);
    EXPECT_EQ(s.object("Machine")->position().y, 0) << "down in the bowl";
    // The hint is due 2 s after switching on, so it is looked for just past that.
    s.run_until_time(on + 2.1);
    EXPECT_TRUE(s.arrow_shown());
    s.expect_arrow(at_switch_off, "switch-off hint");

    s.tap("mButton");
    const double off = s.now() - 0.5;
    EXPECT_FALSE(s.object("MachineSound")->get<engine::SoundSource>().is_playing());
    EXPECT_FALSE(s.animating("Machine"));
    EXPECT_FALSE(s.animating("Layer1"));
    EXPECT_TRUE(s.active("Batter"));
    EXPECT_FALSE(s.arrow_shown());
    EXPECT_FALSE(s.button_enabled("mButton"));
    EXPECT_EQ(s.count(engine::EventKind::Particles, "EndPar"), 1u);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EndSound"), 1u);
    s.run_until_time(off + 1.05);
    EXPECT_NEAR(s.object("Machine")->position().y, 1.47f, near);
    EXPECT_EQ(s.object("NxtBtn")->position().x, 4);
    // The machine has left to the side by now, at x = 10, well beyond the button at x = 4.
    s.run_until_time(off + 2.55);
    EXPECT_EQ(s.object("Machine")->position().x, 10);

    // Aims at the machine's new place, a little above its origin, so a switch still live out there
    // would be hit and play a sound again.
    s.game.tap(s.object("Machine")->position() + Vec3{0, 0.85f, 0});  // nothing left there to press
    s.driver().run_for(0.5);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EndSound"), 1u);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "MachineSound"), 1u);

    s.tap("NxtBtn");
    EXPECT_EQ(s.game.engine.scene_index(), 5);
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// The hint due 2 s after switching on used to show the arrow again, over the
// finished stage, pointing at the air where the machine had been.
TEST(MixingStageMachine, SwitchedOffEarlyTheStageEndsOnceAndTheArrowStaysAwayOverTheFinishedStage) {
    Stage s;
    s.play_to_machine();
    s.tap("mButton");
    const double on = s.now() - 0.5;
    // Comes before the 2 s hint is due, so the hint is still pending when the stage ends.
    s.tap("mButton");
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EndSound"), 1u);
    s.tap("mButton");  // the switch is off now, and stays off
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EndSound"), 1u);
    EXPECT_EQ(s.count(engine::EventKind::Particles, "EndPar"), 1u);
    EXPECT_FALSE(s.arrow_shown());
    // Runs past the moment the hint would have appeared; checking only right after the switch-off
    // would miss it.
    s.run_until_time(on + 2.1);
    EXPECT_FALSE(s.arrow_shown()) << "the hint due 2 s after switching on shows nothing";
    s.driver().run_for(2);
    EXPECT_FALSE(s.arrow_shown());
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

TEST(MixingStageMachine, AMachineLetGoAwayFromTheBowlGoesBackAndCanBeTakenAgain) {
    Stage s;
    s.play_to_chocolate();
    s.pour_chocolate();
    const Vec3 home = s.object("MixingMachine")->local_position();
    s.press("MixingMachine");
    s.glide_to({2.5f, 2.5f, 0}, 0.3);
    s.lift();
    s.driver().run_for(0.4);
    EXPECT_EQ(s.object("MixingMachine")->local_position(), home);
    EXPECT_FALSE(s.active("MixerZone"));
    s.expect_arrow(at_mixing_machine, "machine let go");

    // The chocolate zone was destroyed by the first press, so this one has to open the machine's
    // zone and move the arrow without it.
    s.press("MixingMachine");
    s.expect_arrow(into_mixing_bowl, "second press: the arrow steps run though the chocolate zone is gone");
    EXPECT_TRUE(s.active("MixerZone"));
    s.glide_to(into_the_bowl, 0.6, [&] { return s.active("Machine"); });
    s.lift();
    EXPECT_TRUE(s.active("Machine"));
    s.expect_arrow(at_switch_on, "mounted at the second try");
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}
