/*
 * Plays scene 5 with a simulated finger and checks what the pour does to the bowl, the batter, the
 * arrow and the next button. Each test builds its own Stage, then runs the clock on and reads
 * positions, scales, sounds and log lines. Times count from the log line "Trigger mixBaowl", so
 * the bowl must have been dropped before drop_time or run_to is used. The first group follows the
 * pour up to scene 6; the second covers a bowl let go early, a second try after the pour and other
 * objects in the zone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/drag.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::EventKind;
using engine::GameObject;
using engine::Vec3;
using test::ArrowPlace;

constexpr float near = 1e-4f;

const ArrowPlace at_bowl{3.57f, 0.55f, 5.7f};
const ArrowPlace at_tin{-0.6f, 1.02f, 5.7f};
const ArrowPlace parked{20, 0.55f, 5.7f};
// Local position in which the zone puts a dragged object down. The bowl pours in this place and
// leaves it only from 2.5 s, so until then tests can compare with it exactly.
const Vec3 set_down_at{1.77f, 0.5f, 0};

// Scene 5 past its loading overlay, with a bare scene 6 to leave for.
struct Stage : test::StageFixture {
    explicit Stage(bool past_the_overlay = true) : StageFixture(5, 6, past_the_overlay) {}

    GameObject& bowl() const { return game.find("mixBaowl"); }
    float scale_of(const std::string& name, int axis) const { return object(name)->local_scale()[axis]; }

    // Holds the bowl and slides it towards the tin until the zone takes it.
    void bring_bowl_to_tin() {
        press("mixBaowl");
        // The glide ends as soon as the bowl has no drag script left, which is the sign that the
        // zone has taken it. The finger stays down afterwards, so a test that taps or presses next
        // has to lift first.
        glide_to(game.centre_of("CakeTin"), 1, [&] { return scripts_on<game::Drag>("mixBaowl") == 0; });
    }
    double drop_time() const { return time_of(EventKind::Log, "Trigger mixBaowl"); }
    // Runs until `seconds` after the drop.
    void run_to(double seconds) { run_until_time(drop_time() + seconds, 10); }
};

}  // namespace

// ----------------------------------------------------------------------------
// The whole stage
// ----------------------------------------------------------------------------

TEST(PouringStage, StartsWithTheBowlOfBatterToDragAndAnEmptyTin) {
    Stage s;
    EXPECT_EQ(s.scripts_on<game::Drag>("mixBaowl"), 1u);
    // -66.485 is the bowl's resting angle; the pour turns it to 0 and back again, so 0 here would
    // mean a bowl already tipped.
    EXPECT_NEAR(s.bowl().rotation().z, -66.485f, near) << "turned so that it stands upright";
    EXPECT_NEAR(s.game.find("BowlBody").rotation().z, 0, near) << "and looks upright";
    EXPECT_EQ(s.scale_of("BatterInBowl", 1), 1);
    EXPECT_EQ(s.scale_of("BatterStream", 1), 0);
    EXPECT_EQ(s.scale_of("BatterInTin", 0), 0);
    s.expect_arrow(at_bowl, "at the start");
    EXPECT_GT(s.game.find("NxtBtn").position().x, 5.33f + 0.6f) << "out of view";
    EXPECT_TRUE(s.active("PourZone")) << "the zone waits for the bowl from the start";
    // The whole log is compared, so a trigger line from any object that had touched the zone by
    // now would fail here.
    EXPECT_EQ(s.game.log_lines(), std::vector<std::string>{"InterstitialCalled"}) << "nothing entered the zone";
    // The message after << is evaluated only when the check fails, so front() is called only on a
    // list that holds a fault.
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(PouringStage, TheBowlIsTakenWhileHeldAndPoursIntoTheTin) {
    Stage s;
    s.press("mixBaowl");
    s.expect_arrow(at_tin, "bowl held");
    s.glide_to(s.game.centre_of("CakeTin"), 1, [&] { return s.scripts_on<game::Drag>("mixBaowl") == 0; });
    ASSERT_EQ(s.scripts_on<game::Drag>("mixBaowl"), 0u) << "the zone took its drag script";
    EXPECT_TRUE(s.logged_in_order({"Trigger PourZone", "Trigger mixBaowl"}));
    EXPECT_EQ(s.bowl().local_position(), set_down_at);
    s.expect_arrow(parked, "bowl taken");
    EXPECT_EQ(s.count(EventKind::Sound, "PourSound"), 1u);

    // The finger goes on and lifts: the bowl neither follows nor goes home.
    s.glide_to({-3, 1, 0}, 0.2);
    EXPECT_EQ(s.bowl().local_position(), set_down_at);
    s.lift();
    EXPECT_EQ(s.bowl().local_position(), set_down_at);
    // A release handled by the drag script would have sent the arrow back to the bowl, as it does
    // after a miss.
    s.expect_arrow(parked, "the drag script's release never ran");

    struct Moment {
        double at;  // seconds after the drop
        // The batter values fit easeOutExpo, 1 - 2^(-10t), over one second. At 1.0 s the bowl
        // still holds 2^-8 = 0.0039, which is 0.8 s into a change begun at 0.2 s; the tin has 1 -
        // 2^-5 = 0.9688, halfway through one begun at 0.5 s.
        float bowl_turn, in_bowl_y, stream_y, in_tin_x;
    };
    // What the child sees at the ends of each step of the pour.
    const Moment moments[] = {
        {1.0, 0, 0.0039f, 1, 0.9688f},
        {2.0, -66.485f, 0, 0.001f, 1},
        {3.5, -66.485f, 0, 0, 1},
    };
    for (const Moment& m : moments) {
        s.run_to(m.at);
        const std::string when = std::to_string(m.at) + " s after the drop";
        EXPECT_NEAR(s.bowl().rotation().z, m.bowl_turn, 0.05f) << when;
        EXPECT_NEAR(s.scale_of("BatterInBowl", 1), m.in_bowl_y, 0.005f) << when;
        EXPECT_NEAR(s.scale_of("BatterStream", 1), m.stream_y, 0.005f) << when;
        EXPECT_NEAR(s.scale_of("BatterInTin", 0), m.in_tin_x, 0.005f) << when;
    }
    EXPECT_NEAR(s.bowl().local_position().x, 3.67f, near) << "slid aside";
    EXPECT_NEAR(s.bowl().local_position().y, -1.56f, near);
    s.expect_arrow(parked, "still parked after the pour");
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(PouringStage, TheBowlTipsOverWhileTheStreamRunsAndSlidesAsideAtAConstantSpeed) {
    Stage s;
    s.bring_bowl_to_tin();
    const GameObject& stream = s.game.find("BatterStream");

    s.run_to(0.2);
    EXPECT_EQ(stream.local_scale().y, 0) << "the stream starts at 0.2 s";
    s.run_to(0.5);
    // easeOutExpo is 1 - 2^(-10t): 0.3 s into a one-second run gives 1 - 2^-3 = 0.875.
    EXPECT_NEAR(stream.local_scale().y, 0.875f, 0.005f) << "and is almost full soon after (easeOutExpo)";
    EXPECT_EQ(s.scale_of("BatterInTin", 0), 0) << "the batter in the tin spreads from 0.5 s";
    s.run_to(1.5);
    EXPECT_LT(s.bowl().rotation().z, -30) << "the second turn has taken over";

    s.run_to(2.5);
    const Vec3 before_slide = s.bowl().local_position();
    EXPECT_EQ(before_slide, set_down_at) << "nothing moved it before 2.5 s";
    s.run_to(3.0);
    // Halfway through the slide from 2.5 to 3.5 s, x is (1.77 + 3.67) / 2 = 2.72. With easeOutExpo
    // it would already be near 3.61, so the check tells the two apart.
    EXPECT_NEAR(s.bowl().local_position().x, (set_down_at.x + 3.67f) / 2, 0.05f) << "halfway, linear";
    EXPECT_NEAR(s.bowl().local_position().y, (set_down_at.y - 1.56f) / 2, 0.05f);
}

TEST(PouringStage, TheNextButtonSlidesInFromFiveToSixSecondsAndLoadsSceneSix) {
    Stage s;
    s.bring_bowl_to_tin();
    s.lift();
    const GameObject& next = s.game.find("NxtBtn");
    const float start_x = next.position().x;

    s.run_to(5 - 0.02);
    EXPECT_EQ(next.position().x, start_x);
    EXPECT_EQ(s.first(EventKind::Sound, "EndSound"), nullptr);
    s.run_to(5.02);
    EXPECT_NEAR(s.first(EventKind::Sound, "EndSound")->time - s.drop_time(), 5, 0.02);
    EXPECT_NEAR(s.first(EventKind::Particles, "EndPar")->time - s.drop_time(), 5, 0.02);
    s.run_to(5.5);
    EXPECT_NEAR(next.position().x, (start_x + 4) / 2, 0.05f) << "straight, at a constant speed";
    s.run_to(6.02);
    EXPECT_EQ(next.position().x, 4);
    EXPECT_EQ(next.position().y, 1.2f) << "its height and depth keep";

    s.tap("NxtBtn");
    EXPECT_TRUE(s.next_scene_loaded());
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{}) << "nothing failed on the way";
}

TEST(PouringStage, TheAutoplayScriptPlaysTheStageToSceneSixWithoutAFault) {
    Stage s(false);
    EXPECT_TRUE(s.autoplay_leads_on());
}

// ----------------------------------------------------------------------------
// Misses and strangers
// ----------------------------------------------------------------------------

TEST(PouringStageMisses, ABowlLetGoBeforeTheTinGoesHomeAndTheStageWaitsForAnotherTry) {
    Stage s;
    const Vec3 home = s.bowl().local_position();
    s.press("mixBaowl");
    s.glide_to({3.2f, 1.6f, 0});
    s.lift();
    EXPECT_EQ(s.bowl().local_position(), home);
    EXPECT_NEAR(s.bowl().rotation().z, -66.485f, near);
    s.expect_arrow(at_bowl, "bowl let go on the wall");
    EXPECT_EQ(s.game.log_lines(), std::vector<std::string>{"InterstitialCalled"}) << "the zone saw nothing";

    // Works only if the miss left the drag script on the bowl, so it also proves that the bowl can
    // still be picked up.
    s.bring_bowl_to_tin();
    EXPECT_EQ(s.bowl().local_position(), set_down_at) << "the second try pours";
}

TEST(PouringStageMisses, TheBowlIsTakenOnlyOnce) {
    Stage s;
    s.bring_bowl_to_tin();
    s.lift();
    // 4 s lies between the end of the slide at 3.5 s and the start of the button's slide at 5 s,
    // so the bowl is at rest.
    s.run_to(4);
    const Vec3 aside = s.bowl().local_position();
    s.press("mixBaowl");
    s.glide_to(s.game.centre_of("CakeTin"));
    s.lift();
    EXPECT_EQ(s.bowl().local_position(), aside) << "no drag script: it stays aside";
    EXPECT_EQ(s.count(EventKind::Log, "Trigger mixBaowl"), 1u);
    EXPECT_EQ(s.count(EventKind::Sound, "PourSound"), 1u);
}

// The zone is active from the start, so anything that reaches it must be
// told apart: only an object the child is dragging is put down, and only
// the bowl pours.
TEST(PouringStageMisses, OnlyADraggedObjectIsPutDownAndOnlyTheBowlPours) {
    struct Case {
        bool dragged;  // carried by the finger (with a drag script) or by anything else
        bool put_down;
    };
    const Case cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        Stage s;
        GameObject& stranger = s.game.find("NxtBtn");
        const Vec3 in_zone = s.game.centre_of("PourZone");
        if (c.dragged) {
            // Parked beside the picture it cannot be pressed: it waits in view, top left, instead.
            stranger.set_position({-3.5f, 1.2f, -0.5f});
            stranger.add<game::Drag>();
            s.driver().step();
            s.press("NxtBtn");
            s.glide_to(in_zone, 0.5, [&] { return s.scripts_on<game::Drag>("NxtBtn") == 0; });
            s.lift();
        } else {
            // Placed straight into the zone without a drag script, so the zone sees it but has no
            // drag to end.
            stranger.set_position({in_zone.x, in_zone.y, 0});
            s.driver().step(2);
        }
        const std::string which = c.dragged ? "dragged" : "carried";
        EXPECT_TRUE(s.logged_in_order({"Trigger PourZone", "Trigger NxtBtn"})) << which;
        EXPECT_EQ(stranger.local_position() == set_down_at, c.put_down) << which;
        if (!c.put_down) {
            EXPECT_EQ(stranger.local_position(), (Vec3{in_zone.x, in_zone.y, 0})) << which << ": left where it is";
        }
        // 6 s outlasts the 5 s after which a real pour plays EndSound, so a pour started by
        // mistake would show.
        s.driver().run_for(6);
        EXPECT_EQ(s.scale_of("BatterInTin", 0), 0) << which << ": nothing poured";
        EXPECT_EQ(s.first(EventKind::Sound, "EndSound"), nullptr) << which << ": the stage is not complete";
        s.expect_arrow(at_bowl, which + ": the arrow still shows the bowl");
        EXPECT_EQ(s.scripts_on<game::Drag>("mixBaowl"), 1u) << which;
        EXPECT_TRUE(s.game.faults().empty()) << which << ": " << s.game.faults().front();
    }
}

TEST(PouringStageMisses, TheLoadingOverlayAndTheNextButtonNeverReachTheZone) {
    Stage s(false);
    // The overlay goes by itself while the zone is already active; had it touched the zone, its
    // trigger line would be in the log compared below.
    s.driver().run_for(Stage::loading_seconds + 0.5);
    EXPECT_FALSE(s.active("Loading"));
    s.bring_bowl_to_tin();
    s.lift();
    // The button comes to rest 6 s after the drop, so 7 s cover its whole slide.
    s.driver().run_for(7);
    EXPECT_EQ(s.game.find("NxtBtn").position().x, 4);
    const auto log = s.game.log_lines();
    EXPECT_EQ(log, (std::vector<std::string>{"InterstitialCalled", "Trigger PourZone", "Trigger mixBaowl"}))
        << "only the bowl ever entered the zone";
}
