#include <gtest/gtest.h>

#include "game/flow/game_manager.hpp"
#include "game/input/sprite_button.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Vec3;

// Checked before any other test of this file writes the record; the exit
// panel writes only b_ExitDialogEnable, so the order of tests does not matter.
TEST(GameManager, FirstAccessGivesTheDefaults) {
    const game::GameManager& record = game::GameManager::Instance();
    EXPECT_EQ(record.i_TruckColorNo, 3);
    EXPECT_EQ(record.i_SelectedTyre, 1);
    EXPECT_EQ(record.s_DialogObjectName, "");
    EXPECT_EQ(record.i_TruckNo, 1);
    EXPECT_EQ(record.i_SelectedCar, 1);
    EXPECT_EQ(record.i_SelectedColor, 1);
    EXPECT_EQ(record.i_SelectedBg, 0);
    EXPECT_FALSE(record.b_FirstTimeGame);
    EXPECT_FALSE(record.b_AllCrackDone);
    EXPECT_EQ(record.v_LastPosition, (Vec3{}));
    EXPECT_EQ(record.f_ShowerDummyValue, 0);
    EXPECT_FALSE(record.HandObject);
}

// The title screen as the player gets it, without the pause panel's
// controls: Back calls the panel in on every frame it is held.
struct ExitPanel : ::testing::Test {
    test::Game game;
    void SetUp() override {
        game.engine.settings().set("pause_panel", false);
        game.load(0);
        game.driver.run_for(0.5);
    }
    Vec3 panel() const { return game.find("ExitPanel").position(); }
    bool enabled(const char* name) const { return game.find(name).get<game::SpriteButton>().enabled(); }
    bool flag() const { return game::GameManager::Instance().b_ExitDialogEnable; }
    void hold_back(int frames) {
        game.driver.hold_back_key(true);
        game.driver.step(frames);
        game.driver.hold_back_key(false);
    }
    void call_in() {
        hold_back(5);
        game.driver.run_for(0.5);
    }
    // The button sends its message once its release animation has played.
    void tap(const char* name) {
        game.tap(name);
        game.driver.run_for(0.2);
    }
};

// The record belongs to the process, not to a scene: what the title's exit
// panel wrote is still there once the next scene has replaced the title.
TEST_F(ExitPanel, TheNextSceneSeesTheExitFlagThePanelSet) {
    call_in();
    ASSERT_TRUE(flag());
    game.engine.load_scene(1);
    game.driver.step();
    ASSERT_EQ(game.engine.scene_index(), 1);
    EXPECT_EQ(game.find_or_null("ExitPanel"), nullptr);
    EXPECT_TRUE(flag());
    game::GameManager::Instance().b_ExitDialogEnable = false;  // as the panel's "no" leaves it, for later tests
}

TEST_F(ExitPanel, BackHeldForSeveralFramesCallsThePanelIn) {
    EXPECT_EQ(panel(), (Vec3{10, 0, 0}));
    hold_back(1);
    game.driver.step(8);
    EXPECT_GT(panel().x, 0.5f) << "the panel moves in over 0.3 s";
    EXPECT_LT(panel().x, 9.5f);
    hold_back(6);
    game.driver.run_for(0.5);
    EXPECT_EQ(panel(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(flag());
    EXPECT_FALSE(enabled("btnPlay"));
    EXPECT_FALSE(enabled("btnRateUs"));
    EXPECT_TRUE(enabled("btnPrivacy"));

    tap("btnPlay");
    game.driver.run_for(0.5);
    EXPECT_EQ(game.engine.scene_index(), 0) << "the play button is gated while the panel shows";

    hold_back(3);  // Back again while the panel shows
    game.driver.run_for(0.5);
    EXPECT_EQ(panel(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(flag());
    EXPECT_TRUE(game.faults().empty());
}

TEST_F(ExitPanel, NoSendsThePanelAwayAndTheTitleButtonsWorkAgain) {
    call_in();
    tap("BtnNo");
    EXPECT_FALSE(flag());
    EXPECT_TRUE(enabled("btnPlay"));
    EXPECT_TRUE(enabled("btnRateUs"));
    game.driver.run_for(0.3);
    EXPECT_EQ(panel(), (Vec3{10, 0, 0}));

    tap("btnRateUs");
    EXPECT_NE(game.find_or_null("ParentalGate"), nullptr) << "the rate button answers again with the grown-up check";
    tap("GateClose");
    tap("btnPlay");
    game.driver.step();
    EXPECT_EQ(game.engine.scene_index(), 1) << "the play button works again";
    EXPECT_FALSE(game.engine.quit_requested());
    EXPECT_TRUE(game.faults().empty());
}

TEST_F(ExitPanel, YesQuits) {
    call_in();
    tap("BtnYes");
    EXPECT_TRUE(game.engine.quit_requested());
    EXPECT_TRUE(game.engine.events().contains(engine::EventKind::Quit, "true"));
}

TEST(ExitDialog, WithoutThePlayButtonStopsAfterCallingThePanelIn) {
    test::Game game{{{0, test::scene_with(R"({"name": "ExitPanel", "position": [10, 0, 0],
                                              "components": [{"type": "ExitDialog"}]})")}}};
    game.load(0);
    game.driver.hold_back_key(true);
    game.driver.step();
    game.driver.hold_back_key(false);
    game.driver.run_for(0.5);
    EXPECT_EQ(game.find("ExitPanel").position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(game::GameManager::Instance().b_ExitDialogEnable);
    ASSERT_FALSE(game.faults().empty());
    EXPECT_NE(game.faults()[0].find("ExitDialog.Update"), std::string::npos) << game.faults()[0];
}

}  // namespace
