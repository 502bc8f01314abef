/*
 * Plays the chocolate-melting stage by simulated presses, glides and lifts, and checks the guide
 * arrow, the scene's objects, the event log and the faults after each step. The steps depend on
 * each other: extractor, stove, lighter, pan, chocolate bar, spoon, then the next button. Stage
 * holds one gesture helper per step and chains them, so a test can start at the step it is about.
 * Tests build their own Stage, and those that try several cases build a new one per case, so no
 * progress carries over. Time passes only as the driver runs, which is why waits are written out
 * between a gesture and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/animation.hpp"
#include "game/stages/scene3/drag_scene3.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using test::ArrowPlace;

// Tolerance for positions and scales that are not compared exactly; a slide that has ended is
// mostly checked with plain equality instead.
constexpr float near = 1e-4f;

// Where a child following the guide arrow puts a held object: just under
// the arrow's tip while it points at the burner and the pan on it.
const Vec3 over_the_pan{-1.45f, 0.3f, 0};
// On the wall above the lighter, far from every drop zone.
const Vec3 beside_the_lighter{2.5f, 1, 0};
// A point in the stirring area for the spoon's origin.
const Vec3 in_the_pan{-1.6f, -0.3f, 0};

const ArrowPlace at_extractor_button{2.3f, 2.1f, -90};
const ArrowPlace at_stove_switch{-3, -1.97f, 52};
const ArrowPlace at_lighter{3, -1.97f, 67};
// Expected twice in a playthrough: while the lighter is held and again while the pan is held,
// since both are carried to the burner.
const ArrowPlace at_burner{-1.56f, 1.39f, 5.7f};
const ArrowPlace at_pan{4.09f, 1.39f, 5.7f};
const ArrowPlace at_chocolate{-4.07f, 1.05f, 5.7f};
const ArrowPlace at_spoon{-4.16f, -0.37f, 5.7f};
// Shown only once the spoon is held; until then the arrow is at at_spoon.
const ArrowPlace beside_pan{-3.9f, -0.25f, 90};

// Scene 3 as the player gets it once its loading overlay has gone; its next
// button leads to the real scene 4.
struct Stage : test::StageFixture {
    // Pass false to start under the loading overlay, where taps on the stage have no effect yet.
    explicit Stage(bool past_the_overlay = true) : StageFixture(3, 4, past_the_overlay, test::NextScene::real) {}

    // --- the steps of the stage, each done the way it succeeds ---
    void switch_on_extractor() { tap("ExtractorButton"); }
    void switch_on_stove() { tap("StoveButton"); }
    // The wait outlasts the lighter's one-second slide, so it has reached x = 20 before the next
    // gesture begins.
    void light_burner() {
        press("Lighter");
        glide_to(over_the_pan);
        lift();
        driver().run_for(1.2);  // the lighter slides away
    }
    // Needs no wait: the zone consumes the pan during the glide, so the lift ends a press whose
    // object is already gone.
    void set_pan_on_burner() {
        press("Pan");
        glide_to(over_the_pan);
        lift();
    }
    // Returns while the bar may still be flattening and the melted layer rising; a test that
    // checks their final scales has to run on for a while, as the full playthrough does for 3 s.
    void drop_chocolate_in_pan() {
        press("Choclate");
        glide_to(over_the_pan);
        lift();
    }
    // The stage played up to the step where the named thing comes next.
    void play_to_lighter() {
        // Expects a new stage with its overlay gone. The stove button is disabled until the
        // extractor is on, so these two calls can't be swapped.
        switch_on_extractor();
        switch_on_stove();
    }
    void play_to_pan() {
        play_to_lighter();
        light_burner();
    }
    void play_to_chocolate() {
        play_to_pan();
        set_pan_on_burner();
    }
    // Leaves the spoon at its home with its drag script already on it, ready for stir_to_the_end
    // or a press of the test's own.
    void play_to_spoon() {
        play_to_chocolate();
        drop_chocolate_in_pan();
    }
    // The spoon's origin is its bowl; the finger holds the handle above it.
    Vec3 spoon_grip_for(const Vec3& origin) const {
        // Adds the offset from origin to centre to the wanted origin. If the centre were (0.5, 1)
        // away from the origin, putting the origin at (-1.6, -0.3) would take the finger to (-1.1,
        // 0.7).
        return origin + (game.centre_of("Spoon") - game.find("Spoon").position());
    }
    // Judged by the end sound in the recorded events, so it stays true after the moment itself has
    // passed.
    bool stirring_ended() const { return first(engine::EventKind::Sound, "EndSound") != nullptr; }
    // Takes the spoon into the pan and holds it there until the stirring
    // has ended; false when it never ends.
    bool stir_to_the_end() {
        // Needs play_to_spoon first. The spoon is still held on return, so the caller decides when
        // to lift it, which several tests depend on.
        press("Spoon");
        glide_to(spoon_grip_for(in_the_pan));
        return driver().run_until([&] { return stirring_ended(); }, 8);
    }
    // Tells whether a thing can be dragged: 0 before its step, 1 during it however often it is
    // pressed, and for the lighter and the spoon 0 again once their work is done.
    std::size_t drag_scripts_on(const std::string& name) const { return scripts_on<game::DragScene3>(name); }
    std::size_t scene_loads(int index) const { return count(engine::EventKind::Scene, std::to_string(index)); }
};

}  // namespace

// ----------------------------------------------------------------------------
// The whole stage
// ----------------------------------------------------------------------------

TEST(ChocolateStage, OpensUnderALoadingOverlayThatAsksForAnInterstitialAndLetsNoTapThrough) {
    // The first tap lands on a button that would work without the overlay, so the extractor
    // staying off shows that the overlay took the tap.
    Stage s(false);
    s.tap("ExtractorButton");
    EXPECT_TRUE(s.active("ExtractorOff")) << "the overlay covers the button";
    s.driver().run_until([&] { return !s.active("Loading"); }, Stage::loading_seconds + 0.1);
    // Catches both failures: an overlay that goes too early, and one that never goes, since the
    // wait above then runs at least 0.1 s past the expected time.
    EXPECT_NEAR(s.now(), Stage::loading_seconds, 0.05);
    EXPECT_EQ(s.game.log_lines(), std::vector<std::string>{"InterstitialCalled"});
    s.tap("ExtractorButton");
    EXPECT_TRUE(s.active("ExtractorOn"));
}

// Records the starting state that the later tests build on: one enabled button, closed zones, and
// everything that a later step brings in still hidden.
TEST(ChocolateStage, StartsWithOnlyTheExtractorButtonToPress) {
    Stage s;
    EXPECT_TRUE(s.button_enabled("ExtractorButton"));
    for (const char* b : {"StoveButton", "Lighter", "Pan", "Choclate"}) EXPECT_FALSE(s.button_enabled(b)) << b;
    for (const char* z : {"BurnerZone", "PanZone", "ChocoZone"}) EXPECT_FALSE(s.active(z)) << z;
    for (const char* hidden : {"ExtractorOn", "StoveSwitchOn", "LighterFire", "BurnerFlame", "PanOnStove", "ChocoInPan"})
        EXPECT_FALSE(s.active(hidden)) << hidden;
    EXPECT_FALSE(s.object("Extractor")->get<engine::Animation>().enabled());
    EXPECT_EQ(s.alpha("Layer1"), 1);
    // The four layers are the states of the chocolate. Stirring hands over from one to the next,
    // so only the first may be visible here.
    for (const char* l : {"Layer2", "Layer3", "Layer4"}) EXPECT_EQ(s.alpha(l), 0) << l;
    EXPECT_EQ(s.game.find("MeltedLayer").local_scale().y, 0);
    EXPECT_EQ(s.game.find("Lighter").local_scale(), (Vec3{0.6907138f, 0.6907138f, 0.6907138f}));
    EXPECT_GT(s.game.find("NxtBtn").position().x, 5.33f + 0.6f) << "out of view";
    s.driver().run_for(1);
    // The message is built only when the check fails, so front() is never called on an empty list
    // of faults.
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// Uses single presses and glides where the other tests use the step helpers, so that it can look
// at the stage in the middle of a step, with the thing still held.
TEST(ChocolateStage, PlaysThroughFromTheExtractorToTheMeltedChocolateInOrder) {
    Stage s;

    s.switch_on_extractor();
    EXPECT_FALSE(s.active("ExtractorOff"));
    EXPECT_TRUE(s.active("ExtractorOn"));
    EXPECT_TRUE(s.game.find("Extractor").get<engine::Animation>().is_playing());
    EXPECT_TRUE(s.button_enabled("StoveButton"));
    s.expect_arrow(at_stove_switch, "extractor on");

    s.switch_on_stove();
    EXPECT_FALSE(s.active("StoveSwitchOff"));
    EXPECT_TRUE(s.active("StoveSwitchOn"));
    EXPECT_TRUE(s.active("BurnerZone"));
    EXPECT_TRUE(s.button_enabled("Lighter"));
    s.expect_arrow(at_lighter, "stove on");

    s.press("Lighter");
    EXPECT_TRUE(s.active("LighterFire"));
    EXPECT_EQ(s.drag_scripts_on("Lighter"), 1u);
    s.expect_arrow(at_burner, "lighter held");
    // The condition ends the glide when the flame shows, so the checks below see the stage just as
    // the burner is lit and the lighter is still held.
    s.glide_to(over_the_pan, 0.5, [&] { return s.active("BurnerFlame"); });
    // Both sides of a contact write a line, and the zone's is expected before that of the thing
    // that entered it. The pan and the bar follow the same order.
    EXPECT_TRUE(s.logged_in_order({"Trigger BurnerZone", "Trigger Lighter"}));
    EXPECT_TRUE(s.active("BurnerFlame"));
    EXPECT_EQ(s.game.sounds_of("stoveFireSound"), 1u);
    EXPECT_TRUE(s.button_enabled("Pan"));
    s.expect_arrow(at_pan, "burner lit");
    // Holds on for a moment after the burner is lit, so the slide starts under a finger that is
    // still down and must still end at x = 20.
    s.driver().run_for(0.2);
    s.lift();
    s.driver().run_for(1.2);
    EXPECT_EQ(s.game.find("Lighter").position().x, 20) << "slid away out of view";

    s.press("Pan");
    // Picking up the pan closes the burner's zone and opens the pan's own, so the pan is met by
    // its own zone at the burner. The bar does the same to the pan's zone below.
    EXPECT_FALSE(s.active("BurnerZone"));
    EXPECT_TRUE(s.active("PanZone"));
    s.expect_arrow(at_burner, "pan held");
    s.glide_to(over_the_pan);
    EXPECT_TRUE(s.logged_in_order({"Trigger PanZone", "Trigger Pan"}));
    EXPECT_EQ(s.object("Pan"), nullptr) << "consumed by its zone";
    EXPECT_TRUE(s.active("PanOnStove"));
    EXPECT_EQ(s.game.sounds_of("PanSound"), 1u);
    EXPECT_TRUE(s.button_enabled("Choclate"));
    s.lift();
    // Had the pan received its release, the arrow would be back at at_pan, as it is after a miss;
    // half a second gives that time to show.
    s.driver().run_for(0.5);
    s.expect_arrow(at_chocolate, "pan on the burner, its release never sent");

    s.press("Choclate");
    EXPECT_FALSE(s.active("PanZone"));
    EXPECT_TRUE(s.active("ChocoZone"));
    s.glide_to(over_the_pan);
    EXPECT_TRUE(s.logged_in_order({"Trigger ChocoZone", "Trigger Choclate"}));
    EXPECT_EQ(s.object("Choclate"), nullptr);
    EXPECT_TRUE(s.active("ChocoInPan"));
    EXPECT_EQ(s.game.sounds_of("splashSound"), 1u);
    // The spoon gets its drag script when the bar lands in the pan, before anyone has pressed it.
    EXPECT_EQ(s.drag_scripts_on("Spoon"), 1u);
    s.lift();
    s.expect_arrow(at_spoon, "chocolate in the pan");
    s.driver().run_for(3);
    EXPECT_EQ(s.game.find("ChocoInPan").local_scale().y, 0) << "the bar has flattened";
    EXPECT_EQ(s.game.find("MeltedLayer").local_scale().y, 1) << "the melted layer has risen";

    const Vec3 spoon_home = s.game.find("Spoon").local_position();
    s.press("Spoon");
    s.expect_arrow(beside_pan, "spoon held");
    s.glide_to(s.spoon_grip_for(in_the_pan));
    EXPECT_TRUE(s.driver().run_until([&] { return s.stirring_ended(); }, 8));
    // The alphas run past their range: a layer is finished when it falls below 0, and the last one
    // goes on above 1.
    EXPECT_LT(s.alpha("Layer3"), 0);
    EXPECT_GT(s.alpha("Layer4"), 1);
    EXPECT_EQ(s.object("arrow"), nullptr);
    EXPECT_NE(s.first(engine::EventKind::Particles, "EndPar"), nullptr);
    // Read while the spoon is still held, to compare with its height right after the lift; a drag
    // script still at work would have put it back at spoon_home.
    const float spoon_y = s.game.find("Spoon").local_position().y;
    s.lift();
    EXPECT_EQ(s.game.find("Spoon").local_position().y, spoon_y) << "lifting does not snap it home mid-slide";
    EXPECT_NE(spoon_y, spoon_home.y);
    // Long enough for both one-way slides: the next button comes in to x = 4 and the spoon leaves
    // to x = -10.
    s.driver().run_for(1.1);
    EXPECT_EQ(s.game.find("NxtBtn").position().x, 4);
    EXPECT_EQ(s.game.find("Spoon").position().x, -10) << "slid off to the left";

    s.tap("NxtBtn");
    EXPECT_TRUE(s.driver().run_until([&] { return s.next_scene_loaded(); }, 4));
    EXPECT_NE(s.game.find_or_null("FloorBaowl"), nullptr) << "the mixing stage";
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{}) << "nothing failed on the way";
}

// The three times cover a lift at once, one in the middle of the slide and one long after it. The
// spoon has to end in the same place in all of them.
TEST(ChocolateStageStirring, TheSpoonSlidesAwayInViewWhenTheChocolateHasMeltedHoweverLongItIsHeld) {
    for (const double held_after_the_end : {0.0, 0.5, 3.0}) {
        const std::string name = "held " + std::to_string(held_after_the_end) + " s after the end";
        Stage s;
        s.play_to_spoon();
        ASSERT_TRUE(s.stir_to_the_end()) << name;
        const float pan_height = s.game.find("Spoon").position().y;
        s.driver().run_for(held_after_the_end);
        s.lift();
        s.driver().run_for(1.2);
        const engine::GameObject& spoon = s.game.find("Spoon");
        EXPECT_EQ(spoon.position().x, -10) << name << ": off to the left";
        EXPECT_NEAR(spoon.position().y, pan_height, 0.05f) << name << ": at the pan's height, not snapped home";
        // With a drag script left on it, the lift would send the spoon home instead of leaving it
        // at the pan's height.
        EXPECT_EQ(s.drag_scripts_on("Spoon"), 0u) << name;
        EXPECT_TRUE(s.game.faults().empty()) << name << ": " << s.game.faults().front();
    }
}

// ----------------------------------------------------------------------------
// The lighter
// ----------------------------------------------------------------------------

TEST(ChocolateStageLighter, GrowsWithItsFlameWhileHeldAndShrinksBackWhenLetGo) {
    Stage s;
    s.play_to_lighter();
    const Vec3 home = s.game.find("Lighter").local_position();
    s.press("Lighter");
    // Stays away from the burner, so the growing and shrinking are seen without the slide that
    // follows a lit burner.
    s.glide_to(beside_the_lighter, 0.3);
    s.driver().run_for(1);
    EXPECT_EQ(s.game.find("Lighter").local_scale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(s.active("LighterFire"));

    s.lift();
    s.driver().run_for(1.1);
    // Back to exactly the scale it has at the start of the stage, so repeated presses can't make
    // the lighter drift in size.
    EXPECT_EQ(s.game.find("Lighter").local_scale(), (Vec3{0.6907138f, 0.6907138f, 0.6907138f}));
    EXPECT_FALSE(s.active("LighterFire"));
    EXPECT_EQ(s.game.find("Lighter").local_position(), home);
    s.expect_arrow(at_lighter, "lighter let go");
    EXPECT_FALSE(s.active("BurnerFlame"));
}

TEST(ChocolateStageLighter, SlidesToTwentyOverOneSecondOnceItLightsTheBurner) {
    Stage s;
    s.play_to_lighter();
    s.press("Lighter");
    s.glide_to(over_the_pan, 0.5, [&] { return s.active("BurnerFlame"); });
    ASSERT_TRUE(s.active("BurnerFlame"));
    // The reference stays good through the slide because the lighter is only moved out of view,
    // unlike the pan and the bar, which are consumed.
    const GameObject& lighter = s.game.find("Lighter");
    const double lit_at = s.now();
    const float x_at_entry = lighter.position().x;

    // Linear: about halfway in x after half a second, even while still held.
    s.driver().run_for(0.5);
    // The share of the way covered since the burner was lit. From x = -1 to 20, for example, being
    // at 9.5 gives 10.5 / 21 = 0.5.
    const float progress = (lighter.position().x - x_at_entry) / (20 - x_at_entry);
    EXPECT_GT(progress, 0.4f);
    EXPECT_LT(progress, 0.6f);
    s.lift();
    // Timed from the moment of lighting, not from the lift: one second of slide and a small
    // margin, so letting go must neither restart nor delay it.
    s.run_until_time(lit_at + 1.02, 1);
    EXPECT_EQ(lighter.position().x, 20);
    EXPECT_EQ(s.drag_scripts_on("Lighter"), 0u) << "its work is done";
}

// The drag brings the lighter back under the finger on every frame before
// its button looks, so the press always ends over it.
TEST(ChocolateStageLighter, HoldingOnWhileTheLitLighterSlidesAwayKeepsTheArrowOnThePan) {
    Stage s;
    s.play_to_lighter();
    s.press("Lighter");
    s.glide_to(over_the_pan, 0.5, [&] { return s.active("BurnerFlame"); });
    s.driver().run_for(0.6);  // the lighter slides out from under the finger
    s.lift();
    // Together with the 0.6 s before the lift this makes 1.2 s, enough for the whole slide.
    s.driver().run_for(0.6);
    s.expect_arrow(at_pan, "no release message: the lighter was not under the finger any more");
    EXPECT_NEAR(s.game.find("Lighter").position().x, 20.0f, near);
}

// Its release message still hides the flame, but the arrow no longer goes
// back to the empty place the lighter has left.
TEST(ChocolateStageLighter, LettingGoOfTheLitLighterAtOnceHidesItsFlameAndLeavesTheArrowOnThePan) {
    Stage s;
    s.play_to_lighter();
    s.press("Lighter");
    s.glide_to(over_the_pan, 0.5, [&] { return s.active("BurnerFlame"); });
    s.expect_arrow(at_pan, "the zone points at the pan");
    // The button goes off as soon as the burner is lit, even with the lighter still held.
    EXPECT_FALSE(s.button_enabled("Lighter")) << "its step is done";
    s.lift();
    s.driver().run_for(0.3);
    s.expect_arrow(at_pan, "the lighter's release leaves the arrow on the pan");
    EXPECT_FALSE(s.active("LighterFire"));
    EXPECT_TRUE(s.active("BurnerFlame"));
    EXPECT_TRUE(s.button_enabled("Pan"));
}

// ----------------------------------------------------------------------------
// Gating and misses
// ----------------------------------------------------------------------------

TEST(ChocolateStageGating, PanAndBarDoNothingBeforeTheirStep) {
    Stage s;
    const Vec3 pan_home = s.game.find("Pan").position();
    const Vec3 bar_home = s.game.find("Choclate").position();
    // Checks the pan and the bar together, so an early press on one that moved the other would be
    // noticed too.
    const auto still = [&](const std::string& when) {
        EXPECT_EQ(s.game.find("Pan").position(), pan_home) << when;
        EXPECT_EQ(s.game.find("Choclate").position(), bar_home) << when;
        EXPECT_EQ(s.drag_scripts_on("Pan"), 0u) << when;
        EXPECT_EQ(s.drag_scripts_on("Choclate"), 0u) << when;
    };
    for (const char* name : {"Pan", "Choclate"}) {
        s.press(name);
        s.glide_to(over_the_pan);
        s.lift();
    }
    still("at the start");
    // The only line is the one written when the stage opens, so neither drag met an open zone.
    EXPECT_EQ(s.game.log_lines(), std::vector<std::string>{"InterstitialCalled"}) << "no zone saw anything";
    s.expect_arrow(at_extractor_button, "the arrow still shows the extractor button");

    // The same stage is played on after the early drags, which shows that they have not blocked
    // the steps to come.
    s.play_to_pan();
    s.press("Choclate");
    s.glide_to(over_the_pan);
    s.lift();
    still("with the burner lit but no pan on it");
    // An early press must not open the bar's zone, or the bar could be dropped before there is a
    // pan to hold it.
    EXPECT_FALSE(s.active("ChocoZone"));
}

TEST(ChocolateStageGating, ThingsPressedBeforeTheirTurnWobbleAndChangeNothing) {
    for (const char* name : {"StoveButton", "Lighter", "Pan", "Choclate", "Spoon"}) {
        // A new stage per thing, so each is pressed while nothing but the extractor button is
        // enabled.
        Stage s;
        GameObject& o = s.game.find(name);
        const Vec3 home = o.position();
        s.press(name);
        s.driver().run_for(0.1);
        EXPECT_NE(o.local_rotation().z, 0) << name << " wobbles";
        s.lift();
        s.driver().run_for(0.5);
        // Exactly zero again: a wobble that left a small turn behind would add up over many early
        // presses.
        EXPECT_EQ(o.local_rotation(), (Vec3{})) << name;
        EXPECT_EQ(o.position(), home) << name;
        s.expect_arrow(at_extractor_button, std::string(name) + " pressed too early: the arrow still shows the extractor");
        for (const char* b : {"StoveButton", "Lighter", "Pan", "Choclate"}) EXPECT_FALSE(s.button_enabled(b)) << name;
        EXPECT_EQ(s.drag_scripts_on(name), 0u) << name;
        EXPECT_EQ(s.game.sounds_of(name), 0u) << name;
        EXPECT_EQ(s.game.log_lines(), std::vector<std::string>{"InterstitialCalled"}) << name;
        EXPECT_TRUE(s.game.faults().empty()) << name << ": " << s.game.faults().front();
    }
}

TEST(ChocolateStageGating, AnythingDroppedOutsideItsZoneGoesHomeEveryTimeAndTheArrowPointsBackAtIt) {
    struct Case {
        const char* object;
        // The helper that brings a new stage to the step where this object can be dragged.
        void (Stage::*prepare)();
        Vec3 dropped_at;  // away from every zone, on a path that meets none
        ArrowPlace arrow_after;
    };
    const Case cases[] = {
        {"Lighter", &Stage::play_to_lighter, {2.5f, 1, 0}, at_lighter},
        {"Pan", &Stage::play_to_pan, {2, 1.5f, 0}, at_pan},
        {"Choclate", &Stage::play_to_chocolate, {-3.5f, 1.8f, 0}, at_chocolate},
        {"Spoon", &Stage::play_to_spoon, {-3, 1.5f, 0}, at_spoon},
    };
    for (const Case& c : cases) {
        Stage s;
        (s.*c.prepare)();
        // Counted after the preparation, whose own zone contacts write lines, so only lines from
        // the misses can change it.
        const std::size_t lines = s.game.log_lines().size();
        const Vec3 home = s.game.find(c.object).local_position();
        // The second miss matters: a home recorded anew under the finger, or a second drag script,
        // would show only from the next press on.
        for (int miss = 1; miss <= 2; ++miss) {
            s.press(c.object);
            s.glide_to(c.dropped_at);
            s.lift();
            s.driver().run_for(0.5);
            EXPECT_EQ(s.game.find(c.object).local_position(), home) << c.object << ", miss " << miss;
            EXPECT_EQ(s.drag_scripts_on(c.object), 1u) << c.object << ", miss " << miss;
        }
        s.expect_arrow(c.arrow_after, std::string(c.object) + " dropped on the wall");
        EXPECT_EQ(s.game.log_lines().size(), lines) << c.object << ": no zone reacted";
        EXPECT_TRUE(s.game.faults().empty()) << c.object << ": " << s.game.faults().front();
    }
}

// A drag script used to be added on every press: the second recorded its
// home under the finger, and let go the lighter stayed there.
TEST(ChocolateStageGating, PressingTheLighterAgainBeforeItHasLitTheBurnerKeepsOneDragScriptAndItsHome) {
    Stage s;
    s.play_to_lighter();
    const Vec3 home = s.game.find("Lighter").local_position();
    for (int press = 1; press <= 2; ++press) {
        s.press("Lighter");
        s.glide_to(beside_the_lighter, 0.2);
        s.lift();
        s.driver().run_for(0.4);
        EXPECT_EQ(s.drag_scripts_on("Lighter"), 1u) << "press " << press;
        EXPECT_EQ(s.game.find("Lighter").local_position(), home) << "press " << press;
    }
    s.expect_arrow(at_lighter, "let go again");
    // After two misses the lighter must still do its work in the normal way.
    s.light_burner();
    EXPECT_TRUE(s.active("BurnerFlame"));
}

// The lighter used to keep its drag script: held on past the burner it came
// back under the finger once its slide was over and went home when let go,
// and stroked again over the open pan it lit the burner a second time and
// faulted on the pan, which was already on the burner.
TEST(ChocolateStageLighter, ItsWorkIsDoneOnceTheBurnerIsLitEvenWhenHeldOnAndStrokedAgain) {
    Stage s;
    s.play_to_lighter();
    const Vec3 lighter_home = s.game.find("Lighter").position();
    s.press("Lighter");
    s.glide_to({-3.97f, 2.24f, 0}, 1.9);  // across the burner and on, well past the slide's end
    s.lift();
    s.driver().run_for(1);
    EXPECT_TRUE(s.active("BurnerFlame"));
    EXPECT_EQ(s.game.find("Lighter").position().x, 20) << "slid away, out of view";
    EXPECT_EQ(s.drag_scripts_on("Lighter"), 0u);

    s.set_pan_on_burner();
    s.tap("Choclate");  // opens the pan for the bar, which goes back
    // Presses the place the lighter has left and strokes the same path across the open pan; a
    // lighter that still followed the finger would light the burner again.
    s.press_at(lighter_home);
    s.glide_to({-3.97f, 2.24f, 0}, 1.9);
    s.lift();
    s.driver().run_for(0.5);
    // One contact in the whole test, the one from the first stroke.
    EXPECT_EQ(s.logged("Trigger Lighter"), 1u);
    EXPECT_EQ(s.game.sounds_of("stoveFireSound"), 1u);
    s.expect_arrow(at_chocolate, "the arrow stays on the bar");
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});

    s.drop_chocolate_in_pan();
    EXPECT_TRUE(s.active("ChocoInPan"));
}

// A finished step's button used to repeat its step: the stove switch sent
// the arrow back to the lighter's empty place and opened the burner zone again.
TEST(ChocolateStageGuide, EveryEarlierButtonTappedAgainAfterEachStepLeavesTheArrowOnTheCurrentStep) {
    Stage s;
    struct Step {
        const char* done;
        void (Stage::*play)();
        ArrowPlace arrow;
        bool burner_zone_open;
    };
    // The burner's zone opens with the stove and stays open after lighting; only picking up the
    // pan closes it. The last two rows therefore expect it closed.
    const Step steps[] = {
        {"extractor on", &Stage::switch_on_extractor, at_stove_switch, false},
        {"stove on", &Stage::switch_on_stove, at_lighter, true},
        {"burner lit", &Stage::light_burner, at_pan, true},
        {"pan on the burner", &Stage::set_pan_on_burner, at_chocolate, false},
        {"chocolate in the pan", &Stage::drop_chocolate_in_pan, at_spoon, false},
    };
    // Where each step's button is at the start; the lighter, the pan and the
    // bar leave theirs, and a tap there finds nothing or what lies behind.
    std::vector<Vec3> earlier;
    // In the same order as the steps above: entry i is the button that step i uses, so the loop
    // can pair them by index.
    const char* buttons[] = {"ExtractorButton", "StoveButton", "Lighter", "Pan", "Choclate"};
    std::vector<Vec3> button_at;
    // The places are read before anything is played, because later the lighter is away and the pan
    // and the bar no longer exist to be asked.
    for (const char* b : buttons) button_at.push_back(s.game.centre_of(b));

    // Each step adds its own button to the list and then all of them are tapped again, so the five
    // rounds make 1 + 2 + 3 + 4 + 5 = 15 repeated taps.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        (s.*steps[i].play)();
        earlier.push_back(button_at[i]);
        for (const Vec3& at : earlier) {
            s.game.tap(at);
            // Gives a wobble or a return home time to finish before the arrow is checked and the
            // next place is tapped.
            s.driver().run_for(0.5);
            s.expect_arrow(steps[i].arrow, std::string(steps[i].done) + ", an earlier button tapped again");
            EXPECT_EQ(s.active("BurnerZone"), steps[i].burner_zone_open) << steps[i].done;
        }
    }
    EXPECT_TRUE(s.active("StoveSwitchOn"));
    EXPECT_TRUE(s.active("ExtractorOn"));

    // Played to the next scene to show that the repeated taps have not left the stage stuck.
    ASSERT_TRUE(s.stir_to_the_end());
    s.lift();
    s.driver().run_for(1.1);
    s.tap("NxtBtn");
    EXPECT_TRUE(s.driver().run_until([&] { return s.next_scene_loaded(); }, 4));
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{});
}

// ----------------------------------------------------------------------------
// Stirring
// ----------------------------------------------------------------------------

TEST(ChocolateStageStirring, NothingHappensWithTheSpoonOnOrOutsideTheAreaEdges) {
    Stage s;
    s.play_to_spoon();
    const Vec3 spoon = s.game.find("Spoon").position();
    s.press_exactly_at(spoon.x, spoon.y);  // no grab offset: the origin follows the point exactly
    // Bubbling has a count of its own before stirring, so the edges are compared with this number
    // and not with zero.
    const std::size_t bubbles = s.game.sounds_of("BubblingSound");

    struct Edge {
        float x, y;
    };
    // The first four points lie on the right, left, upper and lower limits, the last two well
    // outside. The limits themselves count as outside: x = -0.73 does not stir, while x = -1.6 at
    // a height of -0.3 does.
    const Edge edges[] = {{-0.73f, -0.25f}, {-2.44f, -0.25f}, {-1.5f, 0.17f}, {-1.5f, -0.67f}, {0, -0.25f}, {-1.5f, 1}};
    for (const Edge& e : edges) {
        s.point_exactly_at(e.x, e.y);
        // Three frames at each point: a single stirring call among them would already change the
        // alphas of the layers.
        s.driver().step(3);
        EXPECT_EQ(s.game.find("Spoon").position().x, e.x);
        EXPECT_EQ(s.game.find("Spoon").position().y, e.y);
        EXPECT_EQ(s.alpha("Layer1"), 1) << "spoon at " << e.x << ", " << e.y;
        EXPECT_EQ(s.alpha("Layer2"), 0) << "spoon at " << e.x << ", " << e.y;
        EXPECT_EQ(s.game.sounds_of("BubblingSound"), bubbles) << "spoon at " << e.x << ", " << e.y;
    }
}

// Runs one frame per drag call and notes the call at which each layer is gone. Layer1 goes at 101,
// Layer2 at 101 + 102 = 203 and Layer3 at 203 + 103 = 306; the next call, 307, ends the stirring.
TEST(ChocolateStageStirring, HandOversTake101And102And103CallsAndThe307thEndsTheStageOnce) {
    Stage s;
    s.play_to_spoon();
    const Vec3 spoon = s.game.find("Spoon").position();
    s.press_exactly_at(spoon.x, spoon.y);  // the press: no drag call yet
    s.point_exactly_at(in_the_pan.x, in_the_pan.y);

    int layer1_out = 0, layer2_out = 0, layer3_out = 0, ended = 0;
    const std::size_t bubbles = s.game.sounds_of("BubblingSound");
    for (int call = 1; call <= 307; ++call) {
        s.driver().step();
        // Zero means not seen yet, which works because calls are counted from 1; later calls can't
        // overwrite the first hit.
        if (!layer1_out && s.alpha("Layer1") < 0) layer1_out = call;
        if (!layer2_out && s.alpha("Layer2") < 0) layer2_out = call;
        if (!layer3_out && s.alpha("Layer3") < 0) layer3_out = call;
        if (!ended && s.stirring_ended()) ended = call;
    }
    EXPECT_EQ(layer1_out, 101);
    EXPECT_EQ(layer2_out, 101 + 102);
    EXPECT_EQ(layer3_out, 101 + 102 + 103);
    EXPECT_EQ(ended, 307);
    EXPECT_GT(s.alpha("Layer4"), 1) << "never clamped";
    // One line per call up to the second hand-over, 203 in all, and none during the 104 calls
    // after it.
    EXPECT_EQ(s.logged("working"), 101u + 102u) << "the last hand-over writes no line";
    EXPECT_EQ(s.object("arrow"), nullptr);
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();

    // The bubbling starts again only once its clip has ended: it bubbles on
    // all through the stirring without restarting every frame.
    std::vector<double> bubbling;
    for (const auto& e : s.game.engine.events().events())
        if (e.kind == engine::EventKind::Sound && e.text == "BubblingSound") bubbling.push_back(e.time);
    // Makes sure there are enough starts to compare; with fewer, the loop below could pass after
    // checking hardly anything.
    ASSERT_GT(bubbling.size(), bubbles + 4) << "307 frames are more than five clips of 0.6 s";
    // The entry at index bubbles is the first start during stirring, so the comparison begins one
    // later and leaves out the gap before the stirring.
    for (std::size_t i = bubbles + 1; i < bubbling.size(); ++i)
        EXPECT_GE(bubbling[i] - bubbling[i - 1], 0.6 - 1e-6) << "start " << i << " cut the clip before it short";

    // Held on in the area, nothing more happens: no sound and no fault.
    const auto sounds = [&] {
        // Counts sounds of every object, not just the spoon's, so anything repeated by the
        // finished stirring would raise it.
        const auto& all = s.game.engine.events().events();
        return std::count_if(all.begin(), all.end(), [](const engine::Event& e) { return e.kind == engine::EventKind::Sound; });
    };
    const auto heard = sounds();
    s.driver().run_for(2);
    EXPECT_EQ(sounds(), heard) << "the end came once";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
    EXPECT_EQ(s.game.sounds_of("EndSound"), 1u);
}

// ----------------------------------------------------------------------------
// Leaving
// ----------------------------------------------------------------------------

TEST(ChocolateStageExit, NextButtonLoadsSceneFourThreeSecondsAfterATapAndASecondTapChangesNothing) {
    Stage s;
    s.play_to_spoon();
    ASSERT_TRUE(s.stir_to_the_end());
    s.lift();
    s.driver().run_for(1.1);

    s.tap("NxtBtn");
    // Asks for the clip as well, because a tap gives two sounds and the three seconds are measured
    // from the second one, when the press is complete.
    const engine::Event* tapped = s.first(engine::EventKind::Sound, "NxtBtn", "sounds/button_pressed.wav");
    ASSERT_NE(tapped, nullptr);
    const double first_tap = tapped->time;
    s.driver().run_for(0.6);
    s.tap("NxtBtn");
    EXPECT_EQ(s.count(engine::EventKind::Sound, "NxtBtn"), 4u) << "down and pressed, twice";

    s.run_until_time(first_tap + 3 - 0.02, 4);
    EXPECT_EQ(s.scene_loads(4), 0u) << "not before three seconds";
    ASSERT_TRUE(s.driver().run_until([&] { return s.scene_loads(4) == 1; }, 0.1));
    EXPECT_NEAR(s.first(engine::EventKind::Scene, "4")->time - first_tap, 3, 0.02);
    // The second tap came a little over 0.6 s after the first, so a wait of its own would end well
    // within these three seconds and load scene 4 twice.
    s.driver().run_for(3);
    EXPECT_EQ(s.scene_loads(4), 1u) << "the second tap's wait ended with scene 3";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(ChocolateStageExit, TheNextButtonsTapShowsAtOnceThroughTheWaitAndSceneFourComesUpOutOfIt) {
    Stage s;
    s.play_to_spoon();
    ASSERT_TRUE(s.stir_to_the_end());
    s.lift();
    s.driver().run_for(1.1);
    const engine::GameObject& button = s.game.find("NxtBtn");
    // The veil must be clear beforehand, or the alpha read after the tap could be left over from
    // the opening of the stage.
    ASSERT_TRUE(s.game.engine.veil().clear());

    s.tap("NxtBtn");
    const double tapped = s.time_of(engine::EventKind::Sound, "NxtBtn", "sounds/button_pressed.wav");
    const float early = s.game.engine.veil().colour().a;
    EXPECT_GT(early, 0) << "the picture starts fading at once";
    EXPECT_NEAR(button.local_scale().x, 0.9f, near) << "the button stays pressed";
    // Stops 0.05 s short of the load, the last moment at which the button of scene 3 can be looked
    // at; it is not read after the load.
    s.run_until_time(tapped + 2.95);
    EXPECT_GT(s.game.engine.veil().colour().a, early) << "still fading towards the loading screen";
    EXPECT_NEAR(button.local_scale().x, 0.9f, near) << "still pressed, no pulse";
    ASSERT_TRUE(s.driver().run_until([&] { return s.scene_loads(4) == 1; }, 0.1));
    EXPECT_NEAR(s.now() - tapped, 3, 0.02) << "the wait itself is kept";
    // Read right at the load: a veil reset by the scene change would be near 0 here and the new
    // scene would appear with a jump.
    const float at_load = s.game.engine.veil().colour().a;
    EXPECT_GT(at_load, 0.7f) << "scene 4 starts where the fade had got to";
    s.driver().run_for(0.3);
    EXPECT_TRUE(s.game.engine.veil().clear());
}
