/*
 * These tests run the closing screen, scene 9, in a headless game and check what a player would
 * see, hear and tap there. The fixture either plays scene 8 through to a decorated cake or loads
 * scene 9 directly, then notes when that screen opened. Each test then advances the simulated
 * clock, mostly by offsets from that moment, and reads live objects and the engine's event log.
 * Every test ends by expecting an empty fault list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stages/scene8/scene8.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// Tolerance for float positions that were computed or tweened; values expected to be untouched are
// compared exactly.
constexpr float near = 1e-4f;
const Vec3 panel_in_place{3.86f, 1.25f, -0.5f};

// The final screen, reached with a cake decorated in scene 8 or started on
// its own (as `--scene 9` does).
struct FinalScreen {
    // The assertions sit in decorate_a_cake because googletest's fatal ASSERT macros need a
    // function returning void and cannot be used in a constructor.
    explicit FinalScreen(bool with_cake) {
        if (with_cake) {
            decorate_a_cake();
        } else {
            game.load(9);
        }
        opened_at = last_load_of(9);
    }

    engine::HeadlessDriver& driver() { return game.driver; }

    // Plays the decoration stage from its load, as a child does, until this screen opens.
    void decorate_a_cake() {
        // The flag is static, so it outlives a game and must be cleared before the stage runs
        // again. The member called game does not get in the way, since a name before :: is looked
        // up only among namespaces and types.
        game::Scene8::isSelected = false;
        // A caller that has already loaded scene 8 keeps that load instead of getting a second
        // one.
        if (game.engine.scene_index() != 8) game.load(8);
        ASSERT_TRUE(test::play_autoplay(game, 8));
        ASSERT_EQ(game.engine.scene_index(), 9);
    }

    // Scans the whole log and keeps the latest match, because one game may open the same scene
    // more than once. Returns -1 if the scene was never loaded.
    double last_load_of(int scene) const {
        double at = -1;
        for (const auto& e : game.engine.events().events())
            if (e.kind == engine::EventKind::Scene && e.number == scene) at = e.time;
        return at;
    }
    // Counts from opened_at, not from now, so successive calls take growing offsets. After a
    // second visit to scene 9, opened_at has to be refreshed first.
    void run_to(double seconds_after_opening) {
        driver().run_until([&] { return game.engine.time() >= opened_at + seconds_after_opening; }, 10);
    }
    std::size_t count_of(const std::string& name) const {
        std::size_t n = 0;
        // Objects already marked destroyed can still be in the list, so they are skipped.
        for (const auto& o : game.engine.objects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }
    // The bound is inclusive: an event logged exactly at after counts. Returns null when nothing
    // matches.
    const engine::Event* first(engine::EventKind kind, const std::string& text, double after = 0) const {
        for (const auto& e : game.engine.events().events())
            if (e.kind == kind && e.text == text && e.time >= after) return &e;
        return nullptr;
    }
    // A completed tap, and the few frames until the button's release message has run.
    void tap(const std::string& name) {
        game.tap(name);
        driver().run_for(0.1);
    }

    test::Game game;
    double opened_at = 0;
};

}  // namespace

TEST(FinalScreen, PlacesTheCarriedCakeAtOnceAndBringsThePanelInAtFiveSeconds) {
    for (bool with_cake : {true, false}) {
        const std::string run = with_cake ? "with a cake" : "started on its own";
        FinalScreen f(with_cake);
        f.driver().step(2);
        if (with_cake) {
            const GameObject& cake = f.game.find("trey");
            EXPECT_NEAR(cake.local_position().x, -3.14f, near) << run;
            EXPECT_NEAR(cake.local_position().y, -2.64f, near) << run;
            EXPECT_EQ(cake.local_position().z, 1) << run;
        }

        GameObject& panel = f.game.find("ButtonPanel");
        const Vec3 start = panel.position();
        // 4.95 and 5.05 bracket the five-second mark: the panel must not have moved at all before
        // it, and must be under way just after.
        f.run_to(4.95);
        EXPECT_EQ(panel.position(), start) << run;
        // The top of the screen is at y 3. Taking 0.55 off the centre tests the lower edge, so a
        // hidden button's centre lies above 3.55; below, adding 0.6 tests the upper edge, so a
        // visible one's lies under 2.4.
        for (const char* button : {"ReplayBtn", "HomeBtn", "RateBtn"})
            EXPECT_GT(f.game.centre_of(button).y - 0.55f, 3) << button << " is out of reach above the screen, " << run;
        EXPECT_EQ(f.first(engine::EventKind::Sound, "EndSound", f.opened_at), nullptr) << run;

        f.run_to(5.05);
        const engine::Event* cheer = f.first(engine::EventKind::Sound, "EndSound", f.opened_at);
        ASSERT_NE(cheer, nullptr) << run;
        EXPECT_NEAR(cheer->time - f.opened_at, 5, 0.02) << run;
        EXPECT_LT(panel.position().y, start.y) << run << ": on its way";
        f.run_to(6.05);
        EXPECT_NEAR(panel.position().x, panel_in_place.x, near) << run;
        EXPECT_NEAR(panel.position().y, panel_in_place.y, near) << run;
        for (const char* button : {"ReplayBtn", "HomeBtn", "RateBtn"})
            EXPECT_LT(f.game.centre_of(button).y + 0.6f, 3) << button << " is on screen, " << run;
        EXPECT_EQ(f.game.faults(), std::vector<std::string>{}) << run;
    }
}

TEST(FinalScreen, ADecorationStillMovingWhenTheStageEndedStaysOnTheCake) {
    FinalScreen f(false);
    game::Scene8::isSelected = false;
    f.game.load(8);
    f.driver().run_for(2.7);
    f.tap("SofaBtn");
    f.driver().run_for(1.6);
    f.tap("SofaItem3");
    GameObject& icing = f.game.find("Sofa3");
    // Recorded before the tween starts, to show later that the piece really moved.
    const Vec3 on_the_cake = icing.local_position();
    // Something under the cake is still on the move when the stage ends.
    engine::tween::move_to(icing, {{"x", 4.0}, {"time", 20}, {"easeType", "linear"}});
    // The tween lasts 20, while the scene change may take 3 and the wait after it is 3, so it
    // would still be running at the last check if it had survived the change.
    f.tap("DoneBtn");
    ASSERT_TRUE(f.driver().run_until([&] { return f.game.engine.scene_index() == 9; }, 3));
    const Vec3 when_it_ended = icing.local_position();
    // Without this, the equality below would also pass for a tween that never ran.
    EXPECT_NE(when_it_ended, on_the_cake) << "the tween did run in scene 8";

    f.driver().run_for(3);
    EXPECT_EQ(icing.local_position(), when_it_ended) << "it rides on the cake, nothing moves it on";
    EXPECT_EQ(f.game.faults(), std::vector<std::string>{});
}

TEST(FinalScreen, HomeThenAnotherRoundShowsExactlyOneCakeAndKeepsOneMusic) {
    FinalScreen f(true);
    // By 6.2 the panel has arrived, as the first test checks at 6.05, so its buttons can be
    // tapped.
    f.run_to(6.2);
    f.tap("HomeBtn");
    ASSERT_TRUE(f.driver().run_until([&] { return f.game.engine.scene_index() == 0; }, 1));
    EXPECT_EQ(f.count_of("trey"), 0u) << "gone before the title shows";
    EXPECT_EQ(f.count_of("BgMusic"), 1u);

    f.game.load(8);
    f.decorate_a_cake();
    EXPECT_EQ(f.count_of("trey"), 1u);
    // The constructor's value belongs to the first visit; left alone, run_to would find its time
    // long past.
    f.opened_at = f.last_load_of(9);
    f.run_to(6.2);
    f.tap("HomeBtn");
    ASSERT_TRUE(f.driver().run_until([&] { return f.game.engine.scene_index() == 0; }, 1));
    f.driver().run_for(0.5);
    EXPECT_EQ(f.count_of("trey"), 0u);
    EXPECT_EQ(f.count_of("BgMusic"), 1u) << "the title's second keeper removed itself";
    // Counts starts of the music over the whole game, whereas the line above counts living
    // objects.
    EXPECT_EQ(f.game.sounds_of("BgMusic"), 1u) << "the music never started again";
    EXPECT_EQ(f.game.faults(), std::vector<std::string>{});
}

TEST(FinalScreen, ReplayGoesToTheIntroAndTakesTheCakeAway) {
    for (bool with_cake : {true, false}) {
        FinalScreen f(with_cake);
        f.run_to(6.2);
        f.tap("ReplayBtn");
        ASSERT_TRUE(f.driver().run_until([&] { return f.game.engine.scene_index() == 1; }, 1));
        EXPECT_EQ(f.count_of("trey"), 0u);
        // Covers the whole log, which works because the fixture enters at scene 8 or 9 and never
        // passes through the title.
        EXPECT_EQ(f.game.engine.events().count(engine::EventKind::Scene, "0"), 0u) << "the title is not involved";
        EXPECT_EQ(f.game.faults(), std::vector<std::string>{}) << (with_cake ? "with a cake" : "without");
    }
}

TEST(FinalScreen, RateAsksAGrownUpForTheStorePageAndLeavesTheScreenAsItWas) {
    FinalScreen f(true);
    f.run_to(6.2);
    f.tap("RateBtn");
    f.driver().run_for(0.3);
    EXPECT_NE(f.game.find_or_null("ParentalGate"), nullptr);
    EXPECT_EQ(f.game.engine.events().lines(engine::EventKind::Url), std::vector<std::string>{});
    f.tap("GateClose");
    f.driver().run_for(0.3);
    EXPECT_EQ(f.game.find_or_null("ParentalGate"), nullptr);

    f.game.engine.settings().set("parental_gate", false);
    f.tap("RateBtn");
    f.driver().run_for(0.3);
    // The log is cumulative, so exactly one entry also confirms that the earlier, gated tap opened
    // nothing.
    EXPECT_EQ(f.game.engine.events().lines(engine::EventKind::Url), std::vector<std::string>{"https://example.org/store"});
    EXPECT_EQ(f.game.engine.scene_index(), 9);
    EXPECT_EQ(f.count_of("trey"), 1u);
    f.tap("HomeBtn");
    EXPECT_TRUE(f.driver().run_until([&] { return f.game.engine.scene_index() == 0; }, 1));
    EXPECT_EQ(f.game.faults(), std::vector<std::string>{});
}
