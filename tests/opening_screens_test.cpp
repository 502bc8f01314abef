/*
 * Plays the title, the intro and the cake preview as a player meets them, and checks what shows,
 * when it shows and which scene follows. The tests let game time run in measured steps, tap
 * buttons by name or by place, and read positions, colours and the engine's list of events. Times
 * add up from one run to the next within a test, so changing one wait shifts every later check in
 * it. Tests that go on to scene 3 give the game a bare scene in its place.
 */
#include <gtest/gtest.h>

#include "engine/media/sprite.hpp"
#include "game/flow/scene_fade.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// Scene 3 is the first kitchen stage; a bare stand-in is enough to see the
// preview leave for it.
std::map<int, std::string> with_stand_in_stage() { return {{3, test::scene_with("")}}; }

// Gives the oldest event that matches in both kind and text, or null when there is none. The
// pointer leads into the engine's own list, so read it at once and do not keep it while the game
// runs on.
const engine::Event* first_event(const test::Game& game, engine::EventKind kind, const std::string& text) {
    for (const auto& e : game.engine.events().events())
        if (e.kind == kind && e.text == text) return &e;
    return nullptr;
}

// Scene events carry the scene number as text. This looks through the whole record, so it also
// finds a scene that was loaded and left again.
bool loaded(const test::Game& game, int index) {
    return first_event(game, engine::EventKind::Scene, std::to_string(index)) != nullptr;
}

}  // namespace

TEST(TitleScreen, TitleBouncesIntoPlaceWithAnOvershoot) {
    test::Game game;
    game.load(0);
    auto& title = game.find("Title");
    const engine::Vec3 from = title.position();
    float lowest = from.y;
    // One second of bounce, which starts in the frame after the start handler.
    while (game.engine.time() < 1.05) {
        game.driver.step();
        // The lowest point is taken frame by frame, because the final position alone would look
        // the same after a plain slide.
        lowest = std::min(lowest, title.position().y);
    }
    EXPECT_LT(lowest, 0.9f - 0.01f);  // the elastic curve dips past its target
    EXPECT_FLOAT_EQ(title.position().y, 0.9f);
    // The bounce may move the title up and down only.
    EXPECT_FLOAT_EQ(title.position().x, from.x);
    EXPECT_FLOAT_EQ(title.position().z, from.z);
    EXPECT_TRUE(game.faults().empty()) << game.faults().front();
}

TEST(TitleScreen, PlayButtonLoadsTheIntroAlsoWhileTheTitleStillBounces) {
    // At 0.2 s the one-second bounce is still under way; at 2 s it is over.
    for (const double wait : {0.2, 2.0}) {
        test::Game game;
        game.load(0);
        game.driver.run_for(wait);
        game.tap("btnPlay");
        EXPECT_TRUE(game.driver.run_until([&] { return game.engine.scene_index() == 1; }, 0.5))
            << "tapped " << wait << " s after the title screen started";
        EXPECT_TRUE(game.faults().empty()) << game.faults().front();
    }
}

// With the grown-up check switched off, as the game was before it had one.
TEST(TitleScreen, RateAndPrivacyOpenTheirAddressesAndLeaveTheTitleAsItIs) {
    struct Case {
        const char* button;
        const char* address;
    };
    const Case cases[] = {
        {"btnRateUs", "https://example.org/store"},
        {"btnPrivacy", "https://example.org/privacy"},
    };
    for (const Case& c : cases) {
        test::Game game;
        game.engine.settings().set("parental_gate", false);
        game.load(0);
        // The bounce must have ended, as the height of 0.9 is checked further down.
        game.driver.run_for(1.5);
        game.tap(c.button);
        game.driver.run_for(1);
        // The whole list is compared, so opening the address twice fails as well.
        EXPECT_EQ(game.engine.events().lines(engine::EventKind::Url), std::vector<std::string>{c.address}) << c.button;
        EXPECT_EQ(game.engine.scene_index(), 0) << c.button;
        // The scene number alone would miss a visit to the intro that had already ended.
        EXPECT_FALSE(loaded(game, 1)) << c.button;
        EXPECT_FLOAT_EQ(game.find("Title").position().y, 0.9f) << c.button;
        // Back in the game, the title screen still answers.
        game.tap("btnPlay");
        EXPECT_TRUE(game.driver.run_until([&] { return game.engine.scene_index() == 1; }, 0.5)) << c.button;
    }
}

TEST(TitleScreen, AMissingAddressOpensNothing) {
    test::Game game;
    game.engine.settings().set("store_url", std::string());
    game.load(0);
    game.driver.run_for(1.5);
    game.tap("btnRateUs");
    game.driver.run_for(0.5);
    // No digits are tapped in this test, so the logged error has to come from the button press
    // itself.
    EXPECT_TRUE(game.engine.events().lines(engine::EventKind::Url).empty());
    EXPECT_EQ(game.log_lines(), std::vector<std::string>{"error: no web address in the setting \"store_url\""});
}

TEST(SceneChanges, EachNewSceneComesUpOutOfTheLoadingCreamInAQuarterSecondAndTheFirstIsThereAtOnce) {
    test::Game game;
    game.load(1);
    EXPECT_TRUE(game.engine.veil().clear()) << "the first scene is not faded in";
    ASSERT_TRUE(game.driver.run_until([&] { return game.engine.scene_index() == 2; }, 5));
    // The colour is read in the very frame the scene number changes, before the fade has had time
    // to move on.
    const engine::Color at_load = game.engine.veil().colour();
    EXPECT_EQ(at_load.a, 1) << "the preview starts behind the cream";
    EXPECT_NEAR(at_load.g, game::scene_fade::loading_cream.g, 1e-6);
    // Half of the quarter second should leave half of the cream. The allowance of 0.04 is 0.01 s
    // of the fade.
    game.driver.run_for(0.125);
    EXPECT_NEAR(game.engine.veil().colour().a, 0.5, 0.04) << "half way";
    // 0.125 and 0.14 make 0.265 s, just past the end of the fade.
    game.driver.run_for(0.14);
    EXPECT_TRUE(game.engine.veil().clear());
}

TEST(IntroScreen, MovesOnToThePreviewAfterThreePointNineSecondsWithoutInput) {
    test::Game game;
    game.load(1);
    const double started = game.engine.time();
    ASSERT_TRUE(game.driver.run_until([&] { return game.engine.scene_index() == 2; }, 5));
    // The time comes from the event itself, not from the clock after the wait.
    const double after = first_event(game, engine::EventKind::Scene, "2")->time - started;
    EXPECT_GE(after, 3.9 - 1e-6);
    EXPECT_LT(after, 3.9 + 2 * game.driver.frame_time());  // the start handler runs in the first frame
    EXPECT_TRUE(game.faults().empty()) << game.faults().front();
}

TEST(CakePreview, CakeAppearsAtTwoSecondsAndTheNextButtonArrivesAtFive) {
    test::Game game(with_stand_in_stage());
    game.load(2);
    // Both references belong to objects of scene 2, so they are used only before the tap that
    // leaves it.
    auto& cake = game.find("cake").get<engine::Sprite>();
    auto& next = game.find("NxtBtn");
    const engine::Vec3 next_start = next.position();
    EXPECT_FLOAT_EQ(cake.tint.a, 0);
    EXPECT_GT(next_start.x, 5.33f + 0.6f);  // out of view

    // The cake is checked at 1.95 s and again at 2.05 s, which pins its appearance to within 0.05
    // s of the two-second mark.
    game.driver.run_for(1.95);
    EXPECT_FLOAT_EQ(cake.tint.a, 0);
    game.driver.run_for(0.1);
    EXPECT_TRUE(engine::approx_equal(cake.tint, {1, 1, 1, 1}));

    game.driver.run_for(2.9);  // 4.95 s
    EXPECT_FLOAT_EQ(next.position().x, next_start.x);
    EXPECT_EQ(first_event(game, engine::EventKind::Particles, "EndPar"), nullptr);
    // Neither the particles nor the sound may come early; both are looked for again just after
    // five seconds.
    EXPECT_EQ(game.sounds_of("EndSound"), 0u);

    game.driver.run_for(0.1);  // 5.05 s: the flourish has begun
    ASSERT_NE(first_event(game, engine::EventKind::Particles, "EndPar"), nullptr);
    EXPECT_NEAR(first_event(game, engine::EventKind::Particles, "EndPar")->time, 5, game.driver.frame_time() + 1e-6);
    EXPECT_EQ(game.sounds_of("EndSound"), 1u);

    // A linear slide of one second to x = 4, keeping y and z.
    game.driver.run_for(0.45);  // 5.5 s
    // Half way through a linear slide the button is at the mean of both ends: from x = 8, say, it
    // would be at 6.
    EXPECT_NEAR(next.position().x, (next_start.x + 4) / 2, 0.15f);
    game.driver.run_for(0.55);  // 6.05 s
    EXPECT_TRUE(engine::approx_equal(next.position(), {4, next_start.y, next_start.z}));

    game.tap("NxtBtn");
    EXPECT_TRUE(game.driver.run_until([&] { return game.engine.scene_index() == 3; }, 0.5));
    EXPECT_TRUE(game.faults().empty()) << game.faults().front();
}

TEST(CakePreview, NextButtonCannotBeTappedBeforeItComesIntoView) {
    test::Game game(with_stand_in_stage());
    game.load(2);
    game.driver.run_for(3);
    // The tap goes to the place where the button will stand later. A tap by name would go to
    // wherever the button is now.
    game.tap(engine::Vec3{4, game.find("NxtBtn").position().y, 0});
    game.driver.run_for(0.5);
    EXPECT_EQ(game.engine.scene_index(), 2);
}

TEST(OpeningScreens, AChildCanPlayFromTheTitleToTheFirstStage) {
    test::Game game(with_stand_in_stage());
    game.load(0);
    game.driver.run_for(1);
    game.tap("btnPlay");
    ASSERT_TRUE(game.driver.run_until([&] { return game.engine.scene_index() == 2; }, 5));
    // The position is compared exactly, so the slide has to end on 4 itself. Five seconds of
    // waiting and one of sliding fit within the limit of seven.
    ASSERT_TRUE(game.driver.run_until([&] { return game.find("NxtBtn").position().x == 4; }, 7));
    game.tap("NxtBtn");
    EXPECT_TRUE(game.driver.run_until([&] { return game.engine.scene_index() == 3; }, 0.5));
    EXPECT_TRUE(game.faults().empty()) << game.faults().front();
}
