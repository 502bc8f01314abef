/*
 * Plays scene 6 with a simulated finger, from the tin of batter to the baked cake, and checks
 * buttons, objects, sounds, log lines and the arrow on the way. The Stage helpers follow the order
 * of play: tin in, door shut, switch on, 20 s of countdown, door open, cake out. A step taken too
 * early is ignored by the scene, so tests must keep that order unless they test just this. Times
 * count either from the first "baking" line, written when the switch is pressed, or from "Trigger
 * OvenBaowl", written when the cake is taken out. The last group compares bakes with and without
 * taps on the oven window.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/media/clip_length.hpp"
#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/effects/rotation.hpp"
#include "game/input/drag.hpp"
#include "game/stages/scene6/oven_window.hpp"
#include "game/stages/scene6/scene6.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::EventKind;
using engine::GameObject;
using engine::Vec3;
using test::ArrowPlace;

constexpr float near = 1e-4f;
constexpr float oven_size = 0.5434315f;
constexpr float controls_size = 0.7174202f;

// The arrow's places in the order in which the stage first uses them. into_oven serves twice: for
// the tin held on its way in, and after the door is opened, when the cake is to be fetched.
const ArrowPlace at_tin{-4.06f, -0.2f, 5.7f, 1};
const ArrowPlace into_oven{0.12f, 1.03f, 5.7f, oven_size};
const ArrowPlace at_door_button{-4.26f, -2.33f, 92.65f, controls_size};
const ArrowPlace at_switch{-2.88f, 2.85f, 32.3f, controls_size};
const ArrowPlace at_handle{-0.17f, 2.27f, 5.7f, controls_size};
const ArrowPlace onto_worktop{4.13f, 0.45f, 5.7f, 1};
const ArrowPlace parked{20, 1.03f, 5.7f, 1};

const char* const fans[] = {"Fan1", "Fan2", "Fan3"};

// Scene 6 past its loading overlay, with a bare scene 7 to leave for.
struct Stage : test::StageFixture {
    explicit Stage(bool past_the_overlay = true) : StageFixture(6, 7, past_the_overlay) {}

    game::Scene6& controller() const { return game.find("Scene6").get<game::Scene6>(); }
    std::string label() const { return object("TimerText")->get<engine::Text>().text; }

    // Holds the object and slides it onto the zone until the zone takes it.
    void carry(const std::string& name, const std::string& zone) {
        press(name);
        // An object that a zone takes can no longer be looked up by name, and that ends the glide.
        // If the zone refuses it, the glide runs to its end and the lift lets the object go, so a
        // caller that depends on the zone must check the outcome.
        glide_to(game.centre_of(zone), 1, [&] { return object(name) == nullptr; });
        lift();
    }
    // Baowl is the tin outside; once the zone takes it, a separate object, OvenBaowl, is shown in
    // the oven and later carried out.
    void put_tin_in_oven() { carry("Baowl", "OvenZone"); }
    // Doors shuts the door, while Close, in spite of its name, is the handle that opens it again.
    void close_door() { tap("Doors"); }
    void switch_on() { tap("Buttons"); }
    // When the switch was pressed: the countdown writes its first line at once.
    double pressed_at() const { return time_of(EventKind::Log, "baking"); }
    void run_to(double seconds_after_press) { run_until_time(pressed_at() + seconds_after_press); }
    void bake() {
        put_tin_in_oven();
        close_door();
        switch_on();
        // Just past the switch-off at 20 s. The door is still closed here, so open_door has to
        // come before take_cake_out.
        run_to(20.1);
    }
    void open_door() { tap("Close"); }
    void take_cake_out() { carry("OvenBaowl", "OutZone"); }
    double cake_out_at() const { return time_of(EventKind::Log, "Trigger OvenBaowl"); }
};

}  // namespace

// ----------------------------------------------------------------------------
// The whole stage
// ----------------------------------------------------------------------------

TEST(BakingStage, StartsWithTheOvenOpenAndOnlyTheTinOfBatterToMove) {
    Stage s;
    EXPECT_EQ(s.scripts_on<game::Drag>("Baowl"), 1u);
    EXPECT_TRUE(s.active("OpenDoor"));
    EXPECT_TRUE(s.active("SwitchOff"));
    for (const char* hidden : {"ClosedDoor", "Close", "SwitchOn", "OvenGlow", "OvenBaowl", "BakedCake"})
        EXPECT_FALSE(s.active(hidden)) << hidden;
    // The tin in the oven, the shut door and the end of the bake later enable one of these buttons
    // each, in this order, which keeps the steps in sequence.
    for (const char* b : {"Doors", "Buttons", "Close"}) EXPECT_FALSE(s.button_enabled(b)) << b;
    for (const char* fan : fans) EXPECT_FALSE(s.object(fan)->get<game::Rotation>().enabled()) << fan;
    EXPECT_FALSE(s.object("OvenLamp")->get<game::BlinkEffect>().enabled());
    // The label already reads 20 while t is still 0, so the text alone is no proof that a
    // countdown runs.
    EXPECT_EQ(s.label(), "20");
    EXPECT_EQ(s.controller().t, 0);
    s.expect_arrow(at_tin, "at the start");
    EXPECT_GT(s.game.find("NxtBtn").position().x, 5.33f + 0.6f) << "out of view";
    s.driver().run_for(2);
    for (const char* fan : fans) EXPECT_EQ(s.game.find(fan).rotation().z, 0) << fan << " is still";
    EXPECT_EQ(s.alpha("OvenLamp"), 0) << "the lamp is off";
    EXPECT_EQ(s.game.log_lines(), std::vector<std::string>{"InterstitialCalled"}) << "no zone saw anything";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(BakingStage, PlaysThroughFromTheTinOfBatterToTheBakedCakeInOrder) {
    Stage s;

    s.press("Baowl");
    s.expect_arrow(into_oven, "tin held");
    s.glide_to(s.game.centre_of("OvenZone"), 1, [&] { return s.object("Baowl") == nullptr; });
    ASSERT_EQ(s.object("Baowl"), nullptr) << "taken by the oven while held";
    EXPECT_TRUE(s.logged_in_order({"Trigger OvenZone", "Trigger Baowl"}));
    EXPECT_TRUE(s.active("OvenBaowl"));
    EXPECT_EQ(s.count(EventKind::Sound, "panSound"), 1u);
    EXPECT_TRUE(s.button_enabled("Doors"));
    s.expect_arrow(at_door_button, "tin in the oven");
    s.lift();
    s.expect_arrow(at_door_button, "the tin's release never ran");

    s.close_door();
    EXPECT_FALSE(s.active("OpenDoor"));
    EXPECT_TRUE(s.active("ClosedDoor"));
    EXPECT_EQ(s.count(EventKind::Sound, "DoorClose"), 1u);
    EXPECT_FALSE(s.button_enabled("Doors"));
    EXPECT_TRUE(s.button_enabled("Buttons"));
    s.expect_arrow(at_switch, "door closed");

    s.switch_on();
    EXPECT_FALSE(s.active("SwitchOff"));
    EXPECT_TRUE(s.active("SwitchOn"));
    EXPECT_TRUE(s.active("OvenGlow"));
    for (const char* fan : fans) EXPECT_TRUE(s.object(fan)->get<game::Rotation>().enabled()) << fan;
    EXPECT_TRUE(s.object("OvenLamp")->get<game::BlinkEffect>().enabled());
    EXPECT_FALSE(s.button_enabled("Buttons"));
    // Hidden by its alpha, so the end of the bake has to restore the alpha as well as set the
    // place.
    EXPECT_EQ(s.alpha("arrow"), 0) << "the arrow hides while the oven runs";

    s.run_to(20.1);
    EXPECT_EQ(s.label(), "0");
    EXPECT_TRUE(s.active("SwitchOff"));
    EXPECT_FALSE(s.active("OvenGlow"));
    EXPECT_TRUE(s.button_enabled("Close"));
    EXPECT_EQ(s.alpha("arrow"), 1);
    s.expect_arrow(at_handle, "oven off");

    s.open_door();
    EXPECT_TRUE(s.active("OpenDoor"));
    EXPECT_FALSE(s.active("ClosedDoor"));
    EXPECT_FALSE(s.active("Close")) << "the handle goes with the closed door";
    EXPECT_EQ(s.count(EventKind::Sound, "DoorOpen"), 1u);
    EXPECT_EQ(s.scripts_on<game::Drag>("OvenBaowl"), 1u);
    s.expect_arrow(into_oven, "door open");

    s.press("OvenBaowl");
    s.expect_arrow(onto_worktop, "cake held");
    s.glide_to(s.game.centre_of("OutZone"), 1, [&] { return s.object("OvenBaowl") == nullptr; });
    ASSERT_EQ(s.object("OvenBaowl"), nullptr);
    EXPECT_TRUE(s.logged_in_order({"Trigger OutZone", "Trigger OvenBaowl"}));
    EXPECT_TRUE(s.active("BakedCake"));
    s.expect_arrow(parked, "cake out");
    s.lift();

    // The button starts 2 s after the cake is out and slides for 1 s, so 3.2 s cover both with a
    // little over.
    s.driver().run_for(3.2);
    EXPECT_EQ(s.game.find("NxtBtn").position().x, 4);
    EXPECT_EQ(s.game.find("BakedCake").position().x, 4.25f) << "it stays on the worktop";
    s.expect_arrow(parked, "the stage moves the arrow no more");
    s.tap("NxtBtn");
    EXPECT_TRUE(s.next_scene_loaded());
    EXPECT_EQ(s.game.faults(), std::vector<std::string>{}) << "every name was there when looked up";
}

TEST(BakingStage, TheAutoplayScriptPlaysTheStageToSceneSevenWithoutAFault) {
    Stage s(false);
    EXPECT_TRUE(s.autoplay_leads_on());
}

// ----------------------------------------------------------------------------
// The countdown
// ----------------------------------------------------------------------------

TEST(BakingStageCountdown, TheLabelCountsDownOnceASecondWithTheOvenSoundTheCakeAndTheSwitchOffOnTime) {
    Stage s;
    s.put_tin_in_oven();
    s.close_door();
    s.switch_on();
    EXPECT_EQ(s.label(), "20");

    struct Moment {
        double at;  // seconds after the press
        const char* label;
        // humming means that OvenSound has been played once, rising that the cake has some height,
        // off that the switch is back and the handle's button live.
        bool humming, rising, off;
    };
    // Rows one frame before a tick and on it pin each change to its frame. The label is 20 minus
    // the whole seconds passed: just under 6 s gives 20 - 5 = 15, and 6 s gives 14. The cake is
    // looked at one frame after 10 s, because growth from 0 needs a frame to show.
    const double frame = s.driver().frame_time();
    const Moment moments[] = {
        {0.5, "20", false, false, false},         {1, "19", false, false, false},
        {6 - frame, "15", false, false, false},    {6, "14", true, false, false},
        {10 - frame, "11", true, false, false},    {10 + frame, "10", true, true, false},
        {20 - frame, "1", true, true, false},      {20, "0", true, true, true},
    };
    for (const Moment& m : moments) {
        s.run_to(m.at);
        const std::string when = std::to_string(m.at) + " s after the press";
        EXPECT_EQ(s.label(), m.label) << when;
        EXPECT_EQ(s.count(EventKind::Sound, "OvenSound"), m.humming ? 1u : 0u) << when;
        EXPECT_EQ(s.object("CakeInOven")->local_scale().y > 0, m.rising) << when;
        EXPECT_EQ(s.active("SwitchOff"), m.off) << when;
        EXPECT_EQ(s.button_enabled("Close"), m.off) << when;
    }
    // The tolerance is far below the length of a frame, so the sound must start on the tick
    // itself.
    EXPECT_NEAR(s.first(EventKind::Sound, "OvenSound")->time - s.pressed_at(), 6, 1e-6);

    s.run_to(25);
    EXPECT_EQ(s.label(), "0") << "never below 0";
    EXPECT_EQ(s.controller().t, 0);
    // Lines come at the press and at seconds 1 to 19, which makes 20; the tick at 20 s switches
    // the oven off without one.
    EXPECT_EQ(s.count(EventKind::Log, "baking"), 20u) << "one line a second";
    EXPECT_NEAR(s.object("CakeInOven")->local_scale().y, 0.6311727f, near) << "risen";
    EXPECT_EQ(s.object("MixInOven")->local_scale().y, 0) << "the batter is gone";
    EXPECT_EQ(s.object("CakeInOven")->local_scale().x, 1) << "only its height changes";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(BakingStageCountdown, TheFansSpinWhileBakingAndStopWhereTheyAreWithTheLightsOut) {
    Stage s;
    s.put_tin_in_oven();
    s.close_door();
    s.switch_on();
    s.run_to(10);
    for (const char* fan : fans) EXPECT_LT(s.game.find(fan).rotation().z, -100) << fan << " turns clockwise";
    bool lamp_seen_on = false, lamp_seen_off = false;
    // The conditional picks which of the two flags to set, so the lamp must have been both bright
    // and dark within 300 frames. The loop has to finish before the switch-off, because run_to
    // then goes to the last frame of the bake.
    for (int i = 0; i < 300; ++i) {
        s.driver().step();
        (s.alpha("OvenLamp") > 0.5f ? lamp_seen_on : lamp_seen_off) = true;
    }
    EXPECT_TRUE(lamp_seen_on && lamp_seen_off) << "the lamp blinks";

    // Lit in the last frame before the switch-off, whatever its blinking did.
    s.run_to(20 - s.driver().frame_time());
    // Without this the lamp might just be in a dark phase of its blinking, and alpha 0 afterwards
    // would prove nothing.
    s.object("OvenLamp")->get<engine::Sprite>().tint = {1, 1, 1, 1};
    s.run_to(20);
    std::vector<float> stopped;
    for (const char* fan : fans) stopped.push_back(s.game.find(fan).rotation().z);
    s.driver().run_for(3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.game.find(fans[i]).rotation().z, stopped[i]) << fans[i] << " stays where it stopped";
        EXPECT_FALSE(s.object(fans[i])->get<game::Rotation>().enabled()) << fans[i];
    }
    // The fans keep their Rotation, only disabled; on the lamp no BlinkEffect may be left.
    EXPECT_EQ(s.scripts_on<game::BlinkEffect>("OvenLamp"), 0u);
    EXPECT_EQ(s.alpha("OvenLamp"), 0) << "the lamp is out once the oven is off";
    EXPECT_FALSE(s.active("OvenGlow"));
    EXPECT_FALSE(s.active("SwitchOn"));
}

// The switch's button is off while the oven runs, but a scene may bind
// `btnpress` to more than one message: a second call must not start a second
// countdown, which would count below 0 and switch the oven off early.
TEST(BakingStageCountdown, PressingTheSwitchAgainWhileCountingKeepsOneCountdown) {
    Stage s;
    s.put_tin_in_oven();
    s.close_door();
    s.switch_on();
    s.run_to(3.5);
    // A tap would not reach btnpress now, since the button is disabled after the first press; the
    // message goes straight to the controller.
    s.game.engine.send_message(s.game.find("Scene6"), "btnpress");
    s.run_to(4.5);
    // At 4.5 s four ticks have passed: 20 - 4 = 16. A second countdown running alongside would
    // have lowered or reset the number.
    EXPECT_EQ(s.label(), "16") << "the countdown goes on from where it was";
    s.run_to(20 - s.driver().frame_time());
    EXPECT_FALSE(s.active("SwitchOff")) << "not switched off early";
    // A second countdown begun at 3.5 s would have run out by 23.5 s, so by 26 s its extra lines
    // and sounds would be counted.
    s.run_to(26);
    EXPECT_EQ(s.label(), "0");
    EXPECT_EQ(s.count(EventKind::Log, "baking"), 20u);
    EXPECT_EQ(s.count(EventKind::Sound, "OvenSound"), 1u);
    EXPECT_TRUE(s.button_enabled("Close"));
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(BakingStageCountdown, WithoutItsLabelTheOvenStillSwitchesOffAfterTwentySeconds) {
    Stage s;
    s.put_tin_in_oven();
    s.close_door();
    s.game.engine.destroy(s.game.find("TimerText"));
    s.switch_on();
    s.run_to(20.1);
    EXPECT_TRUE(s.active("SwitchOff"));
    EXPECT_TRUE(s.button_enabled("Close"));
    s.expect_arrow(at_handle, "oven off");
    EXPECT_EQ(s.controller().t, 0);
    const auto faults = s.game.faults();
    // One fault from btnpress, where the label would be set to 20, and one from each of the 20
    // ticks from 19 down to 0, which makes 21. A missing label is reported and the count goes on.
    ASSERT_EQ(faults.size(), 21u) << "each time the label was to change";
    EXPECT_EQ(faults.front(), "Scene6.btnpress: no text label to show the seconds on");
    EXPECT_EQ(faults.back(), "Scene6.starttimer: no text label to show the seconds on");
}

TEST(BakingStageCountdown, TheOvenSoundIsAOneShotThatEndsBeforeTheOvenSwitchesOff) {
    Stage s;
    const engine::SoundSource& oven = s.game.find("OvenSound").get<engine::SoundSource>();
    EXPECT_FALSE(oven.loop);
    // A clip that can't be measured gives -1, which fails the lower bound; the upper bound alone
    // would let it pass.
    const double seconds = engine::wav_seconds(std::string(CHOCO_ASSETS) + "/" + oven.clip.name).value_or(-1);
    EXPECT_GT(seconds, 5);
    EXPECT_LE(seconds, 20 - 6) << "it starts 6 s into the 20 s bake";
}

// ----------------------------------------------------------------------------
// Gating and misses
// ----------------------------------------------------------------------------

TEST(BakingStageGating, TheDoorSwitchAndHandleRespondOnlyInTheirOwnStep) {
    struct Case {
        const char* step;
        std::function<void(Stage&)> prepare;
        const char* tapped;
        std::function<bool(const Stage&)> unchanged;
    };
    const auto door_open = [](const Stage& s) { return s.active("OpenDoor") && !s.active("ClosedDoor"); };
    const auto oven_off = [](const Stage& s) { return s.active("SwitchOff") && s.count(EventKind::Log, "baking") == 0; };
    const auto baking = [](Stage& s) {
        s.put_tin_in_oven();
        s.close_door();
        s.switch_on();
        s.run_to(3);
    };
    // Three seconds into the bake the log holds lines for seconds 0, 1, 2 and 3, and the label
    // reads 20 - 3 = 17. The tap must therefore be over before the fourth second ticks. The
    // DoorClose count catches a door that shuts twice.
    const auto one_countdown = [](const Stage& s) {
        return s.count(EventKind::Log, "baking") == 4 && s.label() == "17" && s.count(EventKind::Sound, "DoorClose") == 1;
    };
    const Case cases[] = {
        {"at the start", [](Stage&) {}, "Doors", door_open},
        {"at the start", [](Stage&) {}, "Buttons", oven_off},
        {"with the tin in the open oven", [](Stage& s) { s.put_tin_in_oven(); }, "Buttons", oven_off},
        {"while baking", baking, "Doors", one_countdown},
        {"while baking", baking, "Buttons", one_countdown},
        {"while baking", baking, "Close", [](const Stage& s) { return s.active("ClosedDoor"); }},
    };
    for (const Case& c : cases) {
        Stage s;
        c.prepare(s);
        s.tap(c.tapped);
        EXPECT_TRUE(c.unchanged(s)) << c.tapped << " tapped " << c.step;
        EXPECT_TRUE(s.game.faults().empty()) << c.tapped << " " << c.step << ": " << s.game.faults().front();
    }
}

// A child's finger on the door button, the switch or the handle acts at
// once, before it is lifted, and lifting it off elsewhere changes nothing.
TEST(BakingStageGating, TheDoorSwitchAndHandleActOnThePressNotTheRelease) {
    struct Case {
        const char* button;
        std::function<void(Stage&)> prepare;
        std::function<bool(const Stage&)> done;
    };
    const Case cases[] = {
        {"Doors", [](Stage& s) { s.put_tin_in_oven(); }, [](const Stage& s) { return s.active("ClosedDoor"); }},
        {"Buttons",
         [](Stage& s) {
             s.put_tin_in_oven();
             s.close_door();
         },
         [](const Stage& s) { return s.active("SwitchOn") && s.logged("baking") == 1; }},
        {"Close",
         [](Stage& s) {
             s.bake();
         },
         [](const Stage& s) { return s.active("OpenDoor") && s.scripts_on<game::Drag>("OvenBaowl") == 1; }},
    };
    for (const Case& c : cases) {
        Stage s;
        c.prepare(s);
        // Makes sure that prepare has not already reached the state, so that the press alone can
        // account for it.
        ASSERT_FALSE(c.done(s)) << c.button;
        s.press(c.button);
        EXPECT_TRUE(c.done(s)) << c.button << " held down";
        s.glide_to({-4.5f, 2.5f, 0}, 0.2);
        s.lift();
        // Together with the short glide this stays within the first second after the press. For
        // the switch that matters: done asks for exactly one "baking" line, and the second comes
        // at 1 s.
        s.driver().run_for(0.5);
        EXPECT_TRUE(c.done(s)) << c.button << " let go elsewhere";
        EXPECT_TRUE(s.game.faults().empty()) << c.button << ": " << s.game.faults().front();
    }
}

TEST(BakingStageGating, TheBakedCakeCanBeCarriedOnlyOnceTheDoorIsOpenAndGoesBackIfLetGoEarly) {
    Stage s;
    s.bake();
    const Vec3 in_oven = s.game.find("OvenBaowl").local_position();
    s.press("OvenBaowl");
    s.glide_to(s.game.centre_of("OutZone"));
    s.lift();
    EXPECT_EQ(s.game.find("OvenBaowl").local_position(), in_oven) << "the closed door holds it";
    EXPECT_FALSE(s.active("BakedCake"));

    s.open_door();
    s.press("OvenBaowl");
    s.glide_to({2.4f, 1.8f, 0});
    EXPECT_NE(s.game.find("OvenBaowl").local_position(), in_oven) << "it follows the finger";
    s.lift();
    EXPECT_EQ(s.game.find("OvenBaowl").local_position(), in_oven) << "back on the rack";
    s.expect_arrow(into_oven, "cake let go early");
    EXPECT_FALSE(s.active("BakedCake"));

    s.tap("Doors");
    s.tap("Buttons");
    EXPECT_TRUE(s.active("OpenDoor")) << "the baked oven stays open and off";
    EXPECT_EQ(s.count(EventKind::Log, "baking"), 20u);
    s.take_cake_out();
    EXPECT_TRUE(s.active("BakedCake"));
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(BakingStageGating, TheTinOfBatterGoesHomeWhenLetGoAndTheWorktopZoneWantsOnlyTheBakedCake) {
    Stage s;
    const Vec3 home = s.game.find("Baowl").local_position();
    s.press("Baowl");
    s.glide_to({-2.5f, 1.5f, 0});
    s.lift();
    EXPECT_EQ(s.game.find("Baowl").local_position(), home);
    s.expect_arrow(at_tin, "tin let go on the wall");

    // Over the oven, well above its zone, and down onto the worktop.
    s.press("Baowl");
    s.glide_to({-2.5f, 1.5f, 0}, 0.3);
    s.glide_to({3.8f, 1.5f, 0}, 0.5);
    s.glide_to(s.game.centre_of("OutZone"), 0.5);
    s.lift();
    EXPECT_EQ(s.game.find("Baowl").local_position(), home) << "the worktop zone does not take it";
    // The zone logs that something entered, but the tin's own line is absent because the zone
    // refused it. The lack of an OvenZone line shows that the tin passed above that zone without
    // touching it.
    EXPECT_EQ(s.game.log_lines(), (std::vector<std::string>{"InterstitialCalled", "Trigger OutZone"}));
    EXPECT_FALSE(s.active("BakedCake"));
    EXPECT_FALSE(s.button_enabled("Doors"));
}

// While the child holds the baked cake its place on the worktop shows as a
// dashed outline under the arrow's tip; a cake let go anywhere else goes
// back on the rack and the outline goes with the finger.
TEST(BakingStageGating, TheHeldCakeShowsItsPlaceOnTheWorktopUnderTheArrow) {
    Stage s;
    s.bake();
    s.open_door();
    const auto* outline = s.object("OutZone")->try_get<engine::Sprite>();
    ASSERT_NE(outline, nullptr) << "the worktop zone carries the outline";
    EXPECT_FALSE(outline->enabled()) << "hidden until the cake is held";

    const Vec3 zone = s.object("OutZone")->position();
    // position() is the pivot, not the middle of the picture. The middle lies (0.5 - pivot.y) of
    // the height above it: a pivot at 0 puts it half a height up, a pivot at 0.5 leaves it in
    // place.
    const Vec3 drawn_at{zone.x, zone.y + (0.5f - outline->pivot.y) * outline->size.y, 0};
    const Vec3 cake = s.object("BakedCake")->position();
    EXPECT_NEAR(drawn_at.x, cake.x, 0.01f) << "the outline is where the cake will stand";
    EXPECT_NEAR(drawn_at.y, cake.y, 0.01f);

    const Vec3 in_oven = s.game.find("OvenBaowl").local_position();
    s.press("OvenBaowl");
    EXPECT_TRUE(outline->enabled());
    const float turn = onto_worktop.turn * std::numbers::pi_v<float> / 180;
    // The tip is taken 1.2 units from the arrow's place, along its turn: at turn 0 it is straight
    // below, at (x, y - 1.2); a positive turn swings it towards +x, at 90 degrees to (x + 1.2, y).
    const Vec3 tip{onto_worktop.x + 1.2f * std::sin(turn), onto_worktop.y - 1.2f * std::cos(turn), 0};
    const float top = drawn_at.y + outline->size.y / 2;
    EXPECT_NEAR(tip.x, drawn_at.x, outline->size.x / 4) << "the arrow points at the outline";
    EXPECT_GT(tip.y, top);
    EXPECT_LT(tip.y, top + 0.15f) << "its tip just above the outline";

    // Let go on the left worktop, where the tin came from.
    s.glide_to({-4.2f, -1.5f, 0});
    s.lift();
    EXPECT_EQ(s.game.find("OvenBaowl").local_position(), in_oven);
    EXPECT_FALSE(outline->enabled());
    s.expect_arrow(into_oven, "cake let go on the left");

    s.press("OvenBaowl");
    EXPECT_TRUE(outline->enabled());
    s.glide_to(s.game.centre_of("OutZone"), 1, [&] { return s.object("OvenBaowl") == nullptr; });
    EXPECT_TRUE(s.active("BakedCake"));
    // Checked with the finger still down: the taking itself hides the outline, and the lift that
    // follows must not bring it back.
    EXPECT_FALSE(outline->enabled()) << "the cake stands there now";
    s.lift();
    EXPECT_FALSE(outline->enabled());
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// Leaving
// ----------------------------------------------------------------------------

TEST(BakingStageExit, TwoSecondsAfterTheCakeIsOutTheNextButtonSlidesInWhileTheCakeStays) {
    Stage s;
    s.bake();
    s.open_door();
    s.take_cake_out();
    const GameObject& next = s.game.find("NxtBtn");
    const GameObject& cake = s.game.find("BakedCake");
    const Vec3 cake_from = cake.position();
    const float next_from = next.position().x;
    const auto run_to = [&](double seconds) { s.run_until_time(s.cake_out_at() + seconds, 5); };

    run_to(2 - 0.02);
    EXPECT_EQ(next.position().x, next_from);
    EXPECT_EQ(s.first(EventKind::Sound, "EndSound"), nullptr);
    run_to(2 + 0.02);
    EXPECT_NEAR(s.first(EventKind::Sound, "EndSound")->time - s.cake_out_at(), 2, 0.02);
    EXPECT_NEAR(s.first(EventKind::Particles, "EndPar")->time - s.cake_out_at(), 2, 0.02);
    run_to(2.5);
    // Share of the way covered: 0 at the start, 1 at x = 4. Half a second into the one-second
    // slide a constant speed gives 0.5, while a slide that starts fast and slows down would be
    // further along.
    EXPECT_NEAR((next.position().x - next_from) / (4 - next_from), 0.5, 0.03) << "it slides at a constant speed";
    run_to(3.02);
    EXPECT_EQ(next.position().x, 4);
    EXPECT_EQ(cake.position(), cake_from) << "the cake stays in view under the confetti";

    s.tap("NxtBtn");
    EXPECT_TRUE(s.next_scene_loaded());
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// The oven's window while it bakes
// ----------------------------------------------------------------------------

namespace {

const Vec3 on_the_window{0.6f, -0.6f, 0};

// What the child sees of the countdown and the stage's steps at one moment.
struct BakingLook {
    std::string label;
    int seconds_left;
    float cake_height, batter_height;
    bool switched_off, handle_live, lamp_lit;
    std::size_t baking_lines, oven_sounds;
    // Compares every member exactly, floats included, so two looks match only if both stages had
    // reached the same point of the bake.
    friend bool operator==(const BakingLook&, const BakingLook&) = default;
    friend std::ostream& operator<<(std::ostream& out, const BakingLook& l) {
        return out << "label " << l.label << ", " << l.seconds_left << " s left, cake " << l.cake_height
                   << ", batter " << l.batter_height << (l.switched_off ? ", off" : "")
                   << (l.handle_live ? ", handle live" : "") << (l.lamp_lit ? ", lit" : "") << ", "
                   << l.baking_lines << " countdown lines, " << l.oven_sounds << " oven sounds";
    }
};

BakingLook look_of(const Stage& s) {
    // The values are matched to the members by position, so their order must follow the struct;
    // two swapped bools would compile without complaint.
    return {s.label(),
            s.controller().t,
            s.object("CakeInOven")->local_scale().y,
            s.object("MixInOven")->local_scale().y,
            s.active("SwitchOff"),
            s.button_enabled("Close"),
            s.active("OvenGlow"),
            s.logged("baking"),
            s.count(EventKind::Sound, "OvenSound")};
}

// A quarter is exact in binary, so repeated adding does not drift and the loop reaches 21 exactly:
// 21 / 0.25 = 84 looks.
constexpr double look_every = 0.25;

// Bakes with a look every quarter second up to 21 s after the switch, and a
// tap on the window at each of the moments given (seconds after the switch).
std::vector<BakingLook> bake_tapping(Stage& s, const std::vector<double>& taps,
                                     const std::function<void(double)>& after_tap = {}) {
    s.put_tin_in_oven();
    s.close_door();
    s.switch_on();
    std::vector<BakingLook> looks;
    std::size_t next_tap = 0;
    for (double at = look_every; at <= 21; at += look_every) {
        // taps must be in rising order, because next_tap only moves forward. A tap at 2.3 s is
        // made after the look at 2.25 and before the one at 2.5; a tap at exactly a look's time
        // comes after that look, and one at 21 s or later is not made.
        for (; next_tap < taps.size() && taps[next_tap] < at; ++next_tap) {
            s.run_to(taps[next_tap]);
            s.game.tap(on_the_window, 0.05);
            if (after_tap) after_tap(taps[next_tap]);
        }
        // Brings each bake to the same moment before its look, tapped or not, provided that the
        // tap and after_tap are done by then.
        s.run_to(at);
        looks.push_back(look_of(s));
    }
    return looks;
}

// The times lie around the stage's own events: 5.9 s before the sound at 6, 9.9 and 10.05 on
// either side of the cake's start at 10, 19.8 just before the switch-off and 20.6 after it.
const std::vector<double> window_taps = {0.1, 2.3, 5.9, 9.9, 10.05, 14.4, 19.8, 20.6};

}  // namespace

TEST(BakingStageOvenWindow, ATapWhileItBakesLightsTheWindowWobblesTheTinAndSoundsSoftly) {
    Stage s;
    std::size_t answered = 0;
    bake_tapping(s, window_taps, [&](double at) {
        const std::string when = "a tap " + std::to_string(at) + " s after the switch";
        const bool baking = at < 20;
        if (baking) ++answered;
        // The count goes up with each tap during the bake: seven of the eight moments lie before
        // 20 s, so the tap at 20.6 s must leave it at 7.
        EXPECT_EQ(s.count(EventKind::Sound, "OvenWindow"), answered) << when;
        EXPECT_EQ(s.alpha("OvenFlare") > 0.5f, baking) << when << ": the light flares";
        s.driver().run_for(0.05);
        EXPECT_EQ(s.game.find("OvenBaowl").local_rotation().z != 0, baking) << when << ": the tin wobbles";
    });
    s.driver().run_for(game::OvenWindow::flare_seconds);
    EXPECT_EQ(s.alpha("OvenFlare"), 0) << "the light goes back";
    EXPECT_EQ(s.game.find("OvenBaowl").local_rotation().z, 0) << "the tin stands still again";

    // Once baked, the cake comes out through the window's place as before.
    s.open_door();
    s.take_cake_out();
    EXPECT_TRUE(s.active("BakedCake"));
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(BakingStageOvenWindow, TapsOnTheWindowChangeNothingOfTheCountdownOrTheSteps) {
    struct Case {
        const char* what;
        bool guide_hints;
        std::vector<double> taps;
    };
    const Case cases[] = {
        {"no tap", true, {}},
        {"taps through the bake", true, window_taps},
        {"taps with the setting off", false, window_taps},
    };
    // A bake with no taps and with the settings left alone is the reference for all cases. The "no
    // tap" case repeats it, which shows that two such bakes give equal looks and that a difference
    // in the other cases comes from the taps or the setting.
    Stage plain;
    const std::vector<BakingLook> untouched = bake_tapping(plain, {});
    for (const Case& c : cases) {
        Stage s;
        s.game.engine.settings().set("guide_hints", c.guide_hints);
        const std::vector<BakingLook> looks = bake_tapping(s, c.taps);
        ASSERT_EQ(looks.size(), untouched.size()) << c.what;
        for (std::size_t i = 0; i < looks.size(); ++i)
            if (looks[i] != untouched[i]) {
                ADD_FAILURE() << c.what << ", " << look_every * static_cast<double>(i + 1) << " s after the switch: "
                              << looks[i] << "; untouched: " << untouched[i];
                break;
            }
        // With guide_hints off the window gives neither sound nor flare, though it is tapped at
        // the same moments.
        if (!c.guide_hints) {
            EXPECT_EQ(s.count(EventKind::Sound, "OvenWindow"), 0u) << c.what;
            EXPECT_EQ(s.alpha("OvenFlare"), 0) << c.what;
        }
        EXPECT_TRUE(s.game.faults().empty()) << c.what << ": " << s.game.faults().front();
    }
}
