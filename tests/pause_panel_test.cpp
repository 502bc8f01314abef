// The pause button and panel on the real scenes 1 to 9, and Back closing
// whichever panel is open, played as a child and a parent would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/effects/bg_sound_controller.hpp"
#include "game/flow/drag_hint.hpp"
#include "game/input/sprite_button.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::EventKind;
using engine::Vec3;

// A real scene with the pause panel's controls on (whatever the suite's
// run says), past its loading overlay.
struct Screen {
    // The setting is made before the load, so that the scene starts with it. A test passes its own
    // settle time where the scene's clock matters, as with the intro that leaves by itself.
    explicit Screen(int scene, double settle = test::StageFixture::loading_seconds + 0.1) {
        game.engine.settings().set("pause_panel", true);
        game.load(scene);
        game.driver.run_for(settle);
    }

    // The panel's object is there only while the game is paused, so finding it is the test.
    bool paused() const { return game.find_or_null("PausePanel") != nullptr; }
    // A press and release of Back that both fall between two frames.
    void quick_back() {
        // No frame sees the key held down, so a game that only looked at the key's state once a
        // frame would miss this press.
        game.driver.hold_back_key(true);
        game.driver.hold_back_key(false);
        game.driver.step();
    }
    // The button sends its message once its release animation has played.
    void tap(const std::string& name) {
        game.tap(name);
        game.driver.run_for(0.2);
    }
    // Objects already marked as destroyed can still be in the engine's list, so they are left out
    // of the count.
    std::size_t live_objects_named(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& o : game.engine.objects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }

    test::Game game;
};

}  // namespace

// ----------------------------------------------------------------------------
// Every scene from 1 to 9
// ----------------------------------------------------------------------------

TEST(PausePanel, OnEveryScenePauseAndBackOpenThePanelAndResumeAndBackCloseIt) {
    for (int scene = 1; scene <= 9; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        // Scene 1 leaves by itself after 3.9 s: it is paused early.
        Screen s(scene, scene == 1 ? 0.5 : test::StageFixture::loading_seconds + 0.1);
        // The size is taken from the collider, the part that takes the press, not from the
        // picture.
        const engine::Bounds button = s.game.find("PauseButton").get<engine::BoxCollider>().world_bounds();
        EXPECT_GE(button.size().x, 0.9f);
        EXPECT_GE(button.size().y, 0.9f);
        // The helper gives the name of what lies under the button, or an empty text when nothing
        // does.
        EXPECT_EQ(test::under_control(s.game.engine, "PauseButton"), "");

        s.tap("PauseButton");
        ASSERT_TRUE(s.paused()) << "the pause button opens the panel";
        s.tap("PauseResume");
        EXPECT_FALSE(s.paused()) << "resume closes it";

        s.quick_back();
        EXPECT_TRUE(s.paused()) << "a one-frame Back opens it";
        // The pause between the two makes the second Back a press of its own.
        s.game.driver.run_for(0.5);
        s.quick_back();
        EXPECT_FALSE(s.paused()) << "and the next one resumes";
        // Opening and closing the panel both ways must not have led to another scene.
        EXPECT_EQ(s.game.engine.scene_index(), scene);
        EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
    }
}

// The button's corner stays clear through a whole play of each kitchen
// stage, and the play still leads on with the button there.
TEST(PausePanel, NoStepOfAnyStageTakesPlaceUnderThePauseButton) {
    for (int scene = 3; scene <= 8; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        // No settling time, so that the scripted play begins with the scene's first frame.
        Screen s(scene, 0);
        std::string crossed;
        ASSERT_TRUE(test::play_autoplay(s.game, scene, {}, [&] {
            // Runs during the play and keeps the first thing found under the button, so a later
            // clear moment cannot hide it.
            if (crossed.empty()) crossed = test::under_control(s.game.engine, "PauseButton");
        }));
        EXPECT_EQ(crossed, "");
        // Stage 3 must end in 4 and stage 8 in 9, which shows that the script played to its end
        // with the button in place.
        EXPECT_EQ(s.game.engine.scene_index(), scene + 1);
        EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
    }
}

// ----------------------------------------------------------------------------
// The stage stands still
// ----------------------------------------------------------------------------

TEST(PausePanel, TheOvenCountdownReadsTheSameBeforeAndAfterALongPause) {
    Screen s(6);
    // Drags one object to another the way a finger does: press, wait a moment, move, let go.
    auto carry = [&](const std::string& name, const std::string& zone) {
        s.game.driver.press(s.game.centre_of(name));
        s.game.driver.run_for(0.15);
        const Vec3 from = s.game.centre_of(name), to = s.game.centre_of(zone);
        // Sixty even steps, one a frame: step 30 is half way and step 60 exactly on the target.
        // The loop ends early if the object goes away on the road.
        for (int i = 1; i <= 60 && s.game.find_or_null(name); ++i) {
            s.game.driver.move(engine::lerp(from, to, float(i) / 60));
            s.game.driver.step();
        }
        s.game.driver.release();
        s.game.driver.step();
    };
    // The tin, the doors and then the buttons, in this order, get the countdown going.
    carry("Baowl", "OvenZone");
    s.tap("Doors");
    s.tap("Buttons");
    s.game.driver.run_for(5.5);
    const auto timer = [&] { return s.game.find("TimerText").get<engine::Text>().text; };
    const std::string before = timer();
    // Without this check a countdown that never started would pass as one that stood still.
    ASSERT_NE(before, "20") << "the countdown is running";

    s.quick_back();
    ASSERT_TRUE(s.paused());
    // A minute is far longer than a count from 20, so one that ran on would have finished.
    s.game.driver.run_for(60);
    EXPECT_EQ(timer(), before) << "a minute paused";
    EXPECT_EQ(s.game.engine.events().count(EventKind::Log, "Trigger OvenBaowl"), 0u);
    s.tap("PauseResume");
    EXPECT_EQ(timer(), before);
    s.game.driver.run_for(1.0);
    // A reading of 15, say, must become 14 one second later, with no paused time made up for.
    EXPECT_EQ(std::stoi(timer()), std::stoi(before) - 1) << "it counts on from where it stood";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(PausePanel, ATweenInFlightAndADelayedCallResumeWhereTheyStood) {
    // The preview's next button slides in over 1 s from 5 s on.
    Screen s(2, 5.5);
    // At 5.5 s the button is about half way through its slide.
    const float x = s.game.find("NxtBtn").position().x;
    ASSERT_GT(x, 4) << "still sliding";
    s.quick_back();
    s.game.driver.run_for(30);
    // Compared exactly: even one frame of movement during the pause would fail.
    EXPECT_EQ(s.game.find("NxtBtn").position().x, x) << "half a minute paused";
    s.quick_back();
    // The slide goes on from 5.5 s to about 5.8 s, short of its end at 6 s. The next 0.4 s takes
    // it past that.
    s.game.driver.run_for(0.3);
    EXPECT_GT(s.game.find("NxtBtn").position().x, 4) << "the rest of the slide still to come";
    s.game.driver.run_for(0.4);
    EXPECT_EQ(s.game.find("NxtBtn").position().x, 4);

    // The intro leaves 3.9 s after it starts: 3.9 s of its own time.
    Screen intro(1, 1.0);
    intro.quick_back();
    // Twenty seconds would be more than enough for the intro to leave if its delay ran on.
    intro.game.driver.run_for(20);
    EXPECT_EQ(intro.game.engine.scene_index(), 1) << "the intro waits while paused";
    intro.quick_back();
    const double resumed = intro.game.engine.time();
    ASSERT_TRUE(intro.game.driver.run_until([&] { return intro.game.engine.scene_index() == 2; }, 5));
    // One second was played before the pause, so 3.9 - 1.0 = 2.9 s remain. Counting from the
    // moment of resuming keeps the length of the pause out of the sum.
    EXPECT_NEAR(intro.game.engine.time() - resumed, 2.9, 0.05);
}

TEST(PausePanel, TheDragHintCountsOnlyTheStagesOwnIdleTime) {
    // The mixing stage starts with the flour to drag; its hand shows after
    // two seconds without a touch.
    Screen s(4);
    s.tap("PauseButton");
    // Far more than the two seconds the hint waits for, so a paused clock that still counted would
    // show the hand at once.
    s.game.driver.run_for(30);
    s.tap("PauseResume");
    // The hand may not exist yet, which counts as not showing. It also has to have been given, not
    // merely be there.
    const auto hint_shows = [&] {
        const engine::GameObject* hand = s.game.find_or_null(game::DragHint::object_name);
        return hand && hand->get<game::DragHint>().given;
    };
    EXPECT_FALSE(hint_shows()) << "the taps on the panel were touches, and the pause is no idle time";
    // The limit of three seconds leaves one to spare over the two idle seconds.
    ASSERT_TRUE(s.game.driver.run_until(hint_shows, 3)) << "two seconds of the stage's own idle time";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(PausePanel, TheVeilTakesEveryPressAndAHeldObjectIsLetGo) {
    // The baking stage starts with the tin of batter to carry to the oven.
    Screen s(6);
    // A copy of the resting place, to compare with after the tin has been moved.
    const Vec3 home = s.game.find("Baowl").position();
    s.game.driver.press(s.game.centre_of("Baowl"));
    s.game.driver.run_for(0.15);
    s.game.driver.move(s.game.centre_of("Baowl") + Vec3{0.5f, 0.5f, 0});
    s.game.driver.run_for(0.2);
    const Vec3 held = s.game.find("Baowl").position();
    ASSERT_NE(held, home) << "the tin follows the finger";

    // The finger is still down here: the panel opens in the middle of the drag.
    s.quick_back();
    ASSERT_TRUE(s.paused());
    const Vec3 let_go = s.game.find("Baowl").position();
    EXPECT_EQ(let_go, home) << "the panel lets go of the tin, which goes home as when a finger lets go";
    // The same finger goes on from where it held the tin, without a new press.
    s.game.driver.move(held + Vec3{2, 1, 0});
    s.game.driver.run_for(0.5);
    EXPECT_EQ(s.game.find("Baowl").position(), let_go) << "the finger still moving drags nothing";
    // The old press has to end before the next ones, or they would not be new presses.
    s.game.driver.release();
    s.game.driver.step();

    // The doors may have sounded before, so the count is compared with this one and not with zero.
    const std::size_t sounds = s.game.engine.events().count(EventKind::Sound, "Doors");
    s.tap("Doors");
    // A whole new drag is tried under the panel, after the tap on the doors.
    s.game.driver.press(s.game.centre_of("Baowl"));
    s.game.driver.run_for(0.15);
    s.game.driver.move(s.game.centre_of("Baowl") + Vec3{1, 1, 0});
    s.game.driver.run_for(0.3);
    s.game.driver.release();
    s.game.driver.step();
    EXPECT_EQ(s.game.find("Baowl").position(), let_go) << "no press reaches the stage";
    EXPECT_EQ(s.game.engine.events().count(EventKind::Sound, "Doors"), sounds);

    s.quick_back();
    s.game.driver.run_for(0.5);
    // The drag is repeated after the pause, to show that letting go did not leave the tin fixed in
    // place.
    s.game.driver.press(s.game.centre_of("Baowl"));
    s.game.driver.run_for(0.15);
    s.game.driver.move(s.game.centre_of("Baowl") + Vec3{0.5f, 0.5f, 0});
    s.game.driver.run_for(0.2);
    EXPECT_NE(s.game.find("Baowl").position(), let_go) << "once resumed the tin follows the finger again";
    s.game.driver.release();
    s.game.driver.step();
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// Home
// ----------------------------------------------------------------------------

TEST(PausePanel, HomeLeavesNothingOfTheRoundBehind) {
    // The done button keeps the cake alive for the final screen, which
    // would load two seconds later.
    Screen s(8);
    s.tap("DoneBtn");
    // The cake must be there at first, or finding none later would prove nothing.
    ASSERT_EQ(s.live_objects_named("trey"), 1u);
    s.quick_back();
    // Home is pressed while the load of the final screen is still to come, so that waiting call
    // has to be dropped.
    s.tap("PauseHome");
    s.game.driver.step();
    EXPECT_EQ(s.game.engine.scene_index(), 0);
    // Three seconds are longer than the two the final screen would have waited.
    s.game.driver.run_for(3);
    EXPECT_EQ(s.game.engine.scene_index(), 0) << "the final screen never comes";
    // The cake was made to outlast a change of scene, so loading the title does not remove it by
    // itself.
    EXPECT_EQ(s.live_objects_named("trey"), 0u) << "no cake carried to the title";
    // Counted by component, whatever the object's name: coming back to the title must not leave a
    // second one beside the first.
    std::size_t keepers = 0;
    for (const auto& o : s.game.engine.objects())
        if (!o->destroyed() && o->try_get<game::BgSoundController>()) ++keepers;
    EXPECT_EQ(keepers, 1u);
    // Leaving through the panel has to end the pause too, or the title would stand still.
    EXPECT_FALSE(s.game.engine.stage_paused());
    EXPECT_TRUE(s.game.find("btnPlay").get<game::SpriteButton>().enabled());

    s.tap("btnPlay");
    s.game.driver.step();
    EXPECT_EQ(s.game.engine.scene_index(), 1) << "a new round starts";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// Back closes whichever panel is open
// ----------------------------------------------------------------------------

TEST(BackKey, ClosesWhicheverPanelIsOpenAndOnlyThatOne) {
    Screen title(0, 1.5);
    // The exit panel's x tells its state: 0 is in view, 10 is away.
    const auto exit_panel_x = [&] { return title.game.find("ExitPanel").position().x; };
    title.quick_back();
    title.game.driver.run_for(0.5);
    ASSERT_EQ(exit_panel_x(), 0) << "a one-frame Back calls the exit panel in";
    // The play button must be off while the exit panel is in, and is on again once the panel has
    // gone.
    EXPECT_FALSE(title.game.find("btnPlay").get<game::SpriteButton>().enabled());

    title.tap("btnPrivacy");
    ASSERT_NE(title.game.find_or_null("ParentalGate"), nullptr) << "the grown-up check over the exit panel";
    title.quick_back();
    EXPECT_EQ(title.game.find_or_null("ParentalGate"), nullptr) << "Back closes the check";
    // If the same Back had also reached the exit panel, half a second would be enough to see it
    // move.
    title.game.driver.run_for(0.5);
    EXPECT_EQ(exit_panel_x(), 0) << "and leaves the exit panel";

    title.quick_back();
    title.game.driver.run_for(0.5);
    EXPECT_EQ(exit_panel_x(), 10) << "the next Back sends the exit panel away, as no does";
    EXPECT_TRUE(title.game.find("btnPlay").get<game::SpriteButton>().enabled());
    // Closing a panel with Back must not be taken as a wish to quit.
    EXPECT_FALSE(title.game.engine.quit_requested());

    // Held for a whole second, the key must act once. If it acted again while held or when let go,
    // the panel would be sent away and not stand at 0.
    title.game.driver.hold_back_key(true);
    title.game.driver.run_for(1);
    title.game.driver.hold_back_key(false);
    title.game.driver.run_for(0.5);
    EXPECT_EQ(exit_panel_x(), 0) << "a long press is one press";
    EXPECT_TRUE(title.game.faults().empty()) << title.game.faults().front();
}
