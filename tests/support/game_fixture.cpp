/*
 * Sets up the engine that the tests play on and gives them short ways to load scenes, tap and
 * count sounds. Construction registers the scripts, builds engine and driver, then applies
 * settings; a test loads a scene after that, and taps move the game on through the driver.
 */
#include "tests/support/game_fixture.hpp"

#include <cstdlib>

#include "game/register.hpp"

namespace test {

namespace {
// Runs inside the initialiser of `engine`, so the scripts are registered before the engine is
// constructed.
engine::EngineConfig config_for(std::map<int, std::string> inline_scenes) {
    game::register_game_scripts();
    engine::EngineConfig c;
    c.assets = CHOCO_ASSETS;
    c.inline_scenes = std::move(inline_scenes);
    c.kept_events = engine::EventLog::keep_all;  // a test reads the whole of its play
    return c;
}
}  // namespace

Game::Game(std::map<int, std::string> inline_scenes, double fps, engine::Platform* platform)
    : engine(config_for(std::move(inline_scenes)), platform), driver(engine, fps) {
    // The suite runs a second time with the pause panel and its controls
    // switched off, as the game plays without them.
    if (const char* panel = std::getenv("CHOCO_PAUSE_PANEL"); panel && std::string(panel) == "off")
        engine.settings().set("pause_panel", false);
    game::set_up_engine(engine);
    engine.settings().set("store_url", std::string("https://example.org/store"));
    engine.settings().set("privacy_url", std::string("https://example.org/privacy"));
}

void Game::load(int index) {
    auto error = engine.load_scene_now(index);
    ASSERT_FALSE(error.has_value()) << *error;
}

// Blocks for the whole hold. The step after the release gives the game a frame in which to react
// to it before the test looks at the result.
void Game::tap(const engine::Vec3& world, double hold) {
    driver.press(world);
    driver.run_for(hold);
    driver.release();
    driver.step();
}

void Game::tap(const std::string& object_name, double hold) { tap(centre_of(object_name), hold); }


std::size_t Game::sounds_of(const std::string& object_name) const {
    std::size_t n = 0;
    for (const auto& e : engine.events().events())
        if (e.kind == engine::EventKind::Sound && e.text == object_name) ++n;
    return n;
}

// The comma is added only when objects follow, since a trailing comma would make the JSON invalid.
std::string scene_with(const std::string& objects_json) {
    return R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "orthographicSize": 3}]})" +
           std::string(objects_json.empty() ? "" : ", ") + objects_json + "]}";
}

}  // namespace test
