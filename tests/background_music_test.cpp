/*
 * Checks that one music object lives on through scene loads and that its sound is never restarted.
 * The tests find the live keepers in the engine, compare them with the controller's shared
 * Instance(), and count how often the sound was started.
 */
#include <gtest/gtest.h>

#include "engine/media/sound.hpp"
#include "game/effects/bg_sound_controller.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

std::vector<engine::GameObject*> keepers(const test::Game& game) {
    std::vector<engine::GameObject*> found;
    // Destroyed objects can still be in the engine's list, so they are skipped. The pointers are
    // borrowed from the engine.
    for (const auto& o : game.engine.objects())
        if (!o->destroyed() && o->try_get<game::BgSoundController>()) found.push_back(o.get());
    return found;
}

// The title screen's music plays on, untouched, through every later scene
// and a return to the title, whose own keeper removes itself at creation.
TEST(BackgroundMusic, PlaysOnThroughSceneLoadsAndAReturnToTheTitle) {
    test::Game game;
    game.load(0);
    game.driver.step();
    ASSERT_EQ(keepers(game).size(), 1u);
    engine::GameObject* keeper = keepers(game)[0];
    const auto& music = keeper->get<engine::SoundSource>();
    ASSERT_TRUE(music.is_playing());
    EXPECT_TRUE(music.loop);
    // Being in play after a load would not reveal a restart, so the source's id is compared as
    // well, and the starts are counted at the end.
    const std::uint64_t source = music.source_id();
    EXPECT_EQ(game::BgSoundController::Instance(), &keeper->get<game::BgSoundController>());

    // The title comes up twice, once from scene 2 and once from scene 1, so a second extra keeper
    // must go too.
    for (int scene : {1, 2, 0, 1, 0}) {
        game.load(scene);
        game.driver.run_for(0.5);
        ASSERT_EQ(keepers(game).size(), 1u) << "in scene " << scene;
        EXPECT_EQ(keepers(game)[0], keeper) << "in scene " << scene;
        EXPECT_TRUE(music.is_playing()) << "in scene " << scene;
        EXPECT_EQ(music.source_id(), source) << "in scene " << scene;
    }
    EXPECT_EQ(game.sounds_of(keeper->name()), 1u) << "the music started once and never again";
    EXPECT_TRUE(game.faults().empty());
}

const std::string scene_with_keeper = test::scene_with(R"({"name": "BgMusic", "components": [
    {"type": "SoundSource", "clip": "sounds/music.ogg", "loop": true, "playOnAwake": true, "music": true},
    {"type": "BgSoundController"}]})");

// Each engine's first keeper survives, whatever earlier engines left behind.
TEST(BackgroundMusic, EachNewGameHasItsOwnSurvivingKeeper) {
    for (int run = 0; run < 2; ++run) {
        // The game ends with each pass while Instance() is shared by the whole program, so the
        // second pass begins after another engine has used it.
        test::Game game{{{0, scene_with_keeper}, {1, test::scene_with("")}}};
        game.load(0);
        // Scene 1 has no keeper of its own, so the one found there was carried over from scene 0.
        game.load(1);
        game.driver.step();
        ASSERT_EQ(keepers(game).size(), 1u) << "run " << run;
        EXPECT_EQ(game::BgSoundController::Instance(), &keepers(game)[0]->get<game::BgSoundController>());
        EXPECT_EQ(game.sounds_of("BgMusic"), 1u) << "run " << run;
    }
}

}  // namespace
