/*
 * Runs small scenes written here, and the game's own scenes, and counts in the engine's event log
 * how often an interstitial is asked for and the ad service started. The tests move simulated time
 * to just before and just after a due moment and compare the counts. Requests are Ad events, while
 * "InterstitialCalled" is a log line counted apart, because LoadingBar writes it without asking
 * for anything.
 */
#include <gtest/gtest.h>

#include "tests/support/game_fixture.hpp"

namespace {

using engine::EventKind;

// A loading overlay as the stage scenes lay it out: root, panel, and the
// object with the overlay script and its 2.5 s animation.
std::string overlay_scene(const char* script) {
    // The script's type name is spliced in, so both overlay scripts get the same layout. Kitchen
    // stands beside the overlay, not under it, so a test can tell hiding the overlay from hiding
    // the whole scene.
    return test::scene_with(std::string(R"({"name": "LoadingOverlay", "children": [{"name": "Panel", "children": [
        {"name": "Loader", "components": [{"type": ")") + script + R"("},
            {"type": "Animation", "length": 2.5, "events": [{"time": 2.5, "method": "EndAnim"}]}]}]}]},
        {"name": "Kitchen"})");
}

struct Overlay {
    // Scene 1 is bare, which gives a test somewhere to go before the request falls due.
    explicit Overlay(const char* script) : game{{{0, overlay_scene(script)}, {1, test::scene_with("")}}} {
        game.load(0);
    }
    std::size_t interstitials() const { return game.engine.events().count(EventKind::Ad, "interstitial"); }
    std::size_t called_lines() const { return game.engine.events().count(EventKind::Log, "InterstitialCalled"); }
    // A hidden overlay counts as not found, so this turns false once the animation has ended.
    bool shown() const { return game.find_or_null("LoadingOverlay") != nullptr; }
    test::Game game;
};

struct TimelineCase {
    const char* script;
    std::size_t requests;  // asked of the ad service at 1.5 s
};

TEST(LoadingOverlay, FollowsItsTimelineFromTheSceneStart) {
    const TimelineCase cases[] = {{"ShowInterAd", 1}, {"LoadingBar", 0}};
    for (const auto& c : cases) {
        Overlay o(c.script);
        // 1.45 s and then 0.1 s more put the two checks 0.05 s either side of the 1.5 s mark.
        o.game.driver.run_for(1.45);
        EXPECT_EQ(o.called_lines(), 0u) << c.script;
        o.game.driver.run_for(0.1);
        EXPECT_EQ(o.interstitials(), c.requests) << c.script;
        EXPECT_EQ(o.called_lines(), 1u) << c.script;
        EXPECT_TRUE(o.shown()) << c.script;

        // Now at 2.55 s, just past the animation's event at 2.5 s.
        o.game.driver.run_for(1.0);
        EXPECT_FALSE(o.shown()) << c.script << ": the animation's end hides the whole overlay";
        EXPECT_TRUE(o.game.find_or_null("Kitchen")) << c.script;
        EXPECT_EQ(o.interstitials(), c.requests) << c.script << ": once per scene start";
        EXPECT_EQ(o.called_lines(), 1u) << c.script;
        EXPECT_TRUE(o.game.faults().empty()) << c.script;
    }
}

TEST(LoadingOverlay, TheRequestComesOneAndAHalfSecondsAfterTheSceneStarts) {
    Overlay o("ShowInterAd");
    ASSERT_TRUE(o.game.driver.run_until([&] { return o.interstitials() == 1; }, 3));
    // The request can only fall on a frame, so it may be off by one frame of 1/60 s, plus a little
    // for rounding.
    EXPECT_NEAR(o.game.engine.time(), 1.5, 1.0 / 60 + 1e-9);
}

TEST(LoadingOverlay, LeavingTheSceneFirstNeverRequestsTheInterstitial) {
    Overlay o("ShowInterAd");
    // Leaves half a second before the request is due, then runs to 3 s in all, so a timer that
    // outlived its scene would show up.
    o.game.driver.run_for(1.0);
    o.game.engine.load_scene(1);
    o.game.driver.run_for(2.0);
    EXPECT_EQ(o.game.engine.scene_index(), 1);
    EXPECT_EQ(o.interstitials(), 0u);
    EXPECT_EQ(o.called_lines(), 0u);
}

TEST(LoadingOverlay, InterstitialsTurnedOffAsksNothing) {
    Overlay o("ShowInterAd");
    // Changed after the load but well before 1.5 s; the 3 s that follow cover both the request
    // time and the animation's end.
    o.game.engine.settings().set("interstitials", false);
    o.game.driver.run_for(3.0);
    EXPECT_EQ(o.interstitials(), 0u);
    EXPECT_EQ(o.called_lines(), 0u);
    EXPECT_FALSE(o.shown()) << "the overlay still plays and hides itself";
}

TEST(LoadingOverlay, EndAnimOutsideAnOverlayIsAFault) {
    test::Game game{{{0, test::scene_with(R"({"name": "Loader", "components": [{"type": "ShowInterAd"}]})")}}};
    game.load(0);
    // One frame first, so that the script has started before the message reaches it.
    game.driver.step();
    game.engine.send_message(game.find("Loader"), "EndAnim");
    ASSERT_EQ(game.faults().size(), 1u);
    EXPECT_NE(game.faults()[0].find("ShowInterAd.EndAnim"), std::string::npos) << game.faults()[0];
    // The fault leaves the object showing: with no overlay above it, nothing is hidden in its
    // place.
    EXPECT_TRUE(game.find_or_null("Loader"));
}

// The melting stage opens with the loading overlay over the kitchen.
TEST(LoadingOverlay, ChocolateStageAsksOnceAndShowsTheKitchenAfterTheOverlay) {
    // Without scenes of its own the fixture plays the game's, where the overlay's root is named
    // "Loading".
    test::Game game;
    game.load(3);
    game.driver.run_for(1.45);
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "interstitial"), 0u);
    game.driver.run_for(0.1);
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "interstitial"), 1u);
    EXPECT_TRUE(game.find_or_null("Loading"));
    game.driver.run_for(1.0);
    EXPECT_FALSE(game.find_or_null("Loading"));
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "interstitial"), 1u);
    EXPECT_TRUE(game.faults().empty());
}

// Family app-store rules: no interstitial at launch or during the opening.
TEST(LoadingOverlay, TitleIntroAndPreviewNeverAskForAnInterstitial) {
    test::Game game;
    game.load(0);
    game.driver.run_for(5);
    game.load(1);
    game.driver.run_for(10);  // the intro moves on to the preview by itself
    EXPECT_EQ(game.engine.scene_index(), 2);
    // One start of the service across three scenes.
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "initialise"), 1u);
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "interstitial"), 0u);
}

TEST(AdsManager, StartsTheServiceWithEachSceneStartAndShowsNoBanner) {
    const std::string with_manager = test::scene_with(R"({"name": "Ads", "components": [{"type": "AdsManager"}]})");
    test::Game game{{{0, with_manager}, {1, test::scene_with("")}}};
    game.load(0);
    game.driver.step();
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "initialise"), 1u);

    game.engine.send_message(game.find("Ads"), "ShowBanner");
    EXPECT_EQ(game.log_lines(), std::vector<std::string>{"AdShown"});

    // A requested load happens at the end of a frame; starts run on the next.
    game.engine.load_scene(1);
    // Scene 1 has no manager, so only the return to scene 0 adds a start: 1 after the first load,
    // still 1 here, 2 at the end.
    game.driver.step(2);
    game.engine.load_scene(0);
    game.driver.step(2);
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "initialise"), 2u);
    EXPECT_EQ(game.engine.events().count(EventKind::Ad, "interstitial"), 0u);
}

}  // namespace
