/*
 * Runs small scenes written as inline JSON through a real engine and checks physics queries,
 * pointer and touch input, camera conversion and reparenting. Each test loads its scene into a
 * test::Game, moves objects or the pointer, then calls driver.step(), because trigger and pointer
 * callbacks are delivered while stepping. The two probe scripts turn callbacks into log lines, and
 * the tests read those lines back to see who was told what, how often and in which order. Ray,
 * camera and transform checks ask the engine directly and need no step.
 */
#include <gtest/gtest.h>

#include "engine/media/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// Its log line names the object that entered, so entries of "ball" and "flat" can be counted
// separately by exact text.
class ZoneProbe : public engine::Script {
public:
    static constexpr const char* class_name = "TestZoneProbe";
    static void reflect(engine::ClassBuilder<ZoneProbe>&) {}
    void on_trigger_enter(engine::Collider& other) override { log("enter " + other.game_object().name()); }
};

// Puts the name of the object it sits on before the event, so a log line shows which object
// received the press. Scenes attach it by its class_name, "TestPointerProbe".
class PointerProbe : public engine::Script {
public:
    static constexpr const char* class_name = "TestPointerProbe";
    static void reflect(engine::ClassBuilder<PointerProbe>&) {}
    void on_press() override { log(game_object().name() + " press"); }
    void on_drag() override { log(game_object().name() + " drag"); }
    void on_release() override { log(game_object().name() + " release"); }
};

// The constructor runs during static initialisation, before any test body, so both probe types are
// in the global registry when a scene names them or a test adds one.
struct Registered {
    Registered() {
        engine::Registry::global().add<ZoneProbe>();
        engine::Registry::global().add<PointerProbe>();
    }
} registered;

const std::string zone_scene = test::scene_with(R"(
    {"name": "zone", "position": [2, 0, 0], "components": [
        {"type": "BoxCollider", "size": [1, 1, 4], "isTrigger": true}, {"type": "TestZoneProbe"}]},
    {"name": "ball", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
    {"name": "flat", "position": [2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");

TEST(Physics, TriggerReportsOneEntryPerEntry) {
    test::Game game({{0, zone_scene}});
    game.load(0);
    auto& ball = game.find("ball");
    const auto entries = [&] { return game.engine.events().count(engine::EventKind::Log, "enter ball"); };
    game.driver.step();
    EXPECT_EQ(entries(), 0u);
    // The zone spans x 1.5 to 2.5 and the ball is 0.5 wide, so at x = 0 it reaches only 0.25 and
    // at x = 2 it lies fully inside.
    ball.set_position({2, 0, 0});
    game.driver.step(5);
    EXPECT_EQ(entries(), 1u);  // staying inside is not a new entry
    // A step spent outside is needed before coming back: without it the trigger would never see
    // the ball gone, and the return would not count as a second entry.
    ball.set_position({0, 0, 0});
    game.driver.step();
    ball.set_position({1.8f, 0.2f, 0});
    game.driver.step();
    EXPECT_EQ(entries(), 2u);
    // A 2D collider never touches a 3D trigger, and an inactive trigger detects nothing.
    EXPECT_EQ(game.engine.events().count(engine::EventKind::Log, "enter flat"), 0u);
    // The ball repeats the same way out and in, so the count staying at 2 can only come from the
    // zone being inactive.
    game.find("zone").set_active(false);
    ball.set_position({0, 0, 0});
    game.driver.step();
    ball.set_position({2, 0, 0});
    game.driver.step();
    EXPECT_EQ(entries(), 2u);
}

TEST(Physics, RayStopsAtTheNearestColliderAndRespectsItsLength) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "back", "position": [0, 0, 1], "components": [{"type": "BoxCollider", "size": [2, 2, 0.2]}]},
        {"name": "front", "position": [0.5, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]})")}});
    game.load(0);
    // At x = 0.6 the ray crosses both boxes. "front" has its near face at z = -0.1, which is 9.9
    // from the origin at z = -10; "back" begins at z = 0.9, which is 10.9. "back" comes first in
    // the scene, so returning the first box found would fail.
    const engine::Ray ray{{0.6f, 0, -10}, {0, 0, 1}};
    auto hit = game.engine.physics().raycast(ray, 1e8f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "front");
    EXPECT_NEAR(hit->distance, 9.9f, 1e-4f);
    auto& back = game.find("back").get<engine::BoxCollider>();
    // Asks the one collider directly, so "front" does not get in the way and the result is the
    // distance to "back", 10.9.
    const float to_back = *back.raycast(ray, 1e8f);
    EXPECT_TRUE(game.engine.physics().raycast(ray, to_back - 0.01f));  // something is in front of "back"
    // At x = -0.6 the ray misses "front", which spans 0 to 1, and a length of 10.89 ends just
    // short of "back".
    EXPECT_FALSE(game.engine.physics().raycast({{-0.6f, 0, -10}, {0, 0, 1}}, to_back - 0.01f));
}

TEST(Input, PressDragReleaseGoToTheObjectHitIncludingScriptsAddedMidPress) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "pan", "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]})")}});
    game.load(0);
    auto& pan = game.find("pan");
    game.driver.press({0, 0, 0});
    game.driver.step();
    pan.add<PointerProbe>();  // attached while the press is held
    // This point is outside the pan's box, which reaches 0.5 from its centre. Drags still arrive
    // because the press chose its object when it began, and each step while it is held gives one
    // drag. No "pan press" is expected, as the script came too late for it.
    game.driver.move({1, 1, 0});
    game.driver.step(2);
    game.driver.release();
    game.driver.step();
    EXPECT_EQ(game.log_lines(), (std::vector<std::string>{"pan drag", "pan drag", "pan release"}));
}

TEST(Input, PressOutsideEveryColliderReachesNobody) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "pan", "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "TestPointerProbe"}]})")}});
    game.load(0);
    game.tap(engine::Vec3{3, 2, 0});
    EXPECT_TRUE(game.log_lines().empty());
    game.tap(engine::Vec3{0.2f, 0.2f, 0});
    // Only the first and last lines are compared, so drags logged between press and release do not
    // matter.
    EXPECT_EQ(game.log_lines().front(), "pan press");
    EXPECT_EQ(game.log_lines().back(), "pan release");
}

// The camera shows x from -5.33 to 5.33: "parked" waits beyond the right
// edge, where a wide window shows a bar.
TEST(Input, APressStartingOutsideThePictureReachesNothingAndOneStartingInsideFollowsOut) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "pan", "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "TestPointerProbe"},
                                       {"type": "Drag"}]},
        {"name": "parked", "position": [7, 0, 0],
         "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "TestPointerProbe"}]})")}});
    game.load(0);
    auto& driver = game.driver;
    const engine::Input& input = game.engine.input();

    // x = 7 is the centre of "parked", so a collider does lie under this tap and only the
    // picture's edge at 5.33 keeps it from being pressed.
    game.tap(engine::Vec3{7, 0, 0});
    driver.touch_down(1, {7, 0, 0});
    driver.step();
    EXPECT_EQ(input.touch_count(), 0) << "a touch in the bar is not reported";
    driver.touch_move(1, {0, 0, 0});
    driver.step();
    EXPECT_EQ(input.touch_count(), 0) << "nor once it slides into the picture";
    driver.touch_up(1);
    driver.step();
    // The message calls front() on the log, which is fine on an empty list because gtest evaluates
    // it only when the check fails.
    EXPECT_TRUE(game.log_lines().empty()) << game.log_lines().front();

    driver.press({0, 0, 0});
    driver.step();
    driver.touch_down(2, {0, 0, 0});
    // The first position is inside the picture and the other two are beyond 5.33. One step for
    // each gives the three drags expected below.
    for (const float x : {3.0f, 6.0f, 7.0f}) {
        driver.move({x, 0, 0});
        driver.touch_move(2, {x, 0, 0});
        driver.step();
    }
    EXPECT_NEAR(game.find("pan").position().x, 7, 1e-4f) << "the drag follows the finger into the bar";
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_NEAR(input.touch(0).position.x, driver.to_screen({7, 0, 0}).x, 1e-3f);
    driver.release();
    driver.step();
    EXPECT_EQ(game.log_lines(), (std::vector<std::string>{"pan press", "pan drag", "pan drag", "pan drag", "pan release"}));
}

TEST(Camera, ScreenAndWorldRoundTripInTheReferenceFrame) {
    test::Game game({{0, test::scene_with("")}});
    game.load(0);
    engine::Camera* camera = game.engine.main_camera();
    ASSERT_NE(camera, nullptr);
    // The reference frame is 1280x720 with 120 px to a unit and the world origin at its centre:
    // 640 / 120 = 5.33 and 360 / 120 = 3. A screen depth of 0 gives the camera's own plane, z =
    // -10.
    const engine::Vec3 corner = camera->screen_to_world({1280, 720, 0});
    EXPECT_NEAR(corner.x, 16.0f / 3, 1e-4f);
    EXPECT_NEAR(corner.y, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(corner.z, -10.0f);
    const engine::Vec3 back = camera->world_to_screen({4, -2, 0});
    EXPECT_NEAR(back.x, 640 + 4 * 120, 1e-3f);
    EXPECT_NEAR(back.y, 360 - 2 * 120, 1e-3f);
}

TEST(Transform, ReparentingKeepsThePlaceOnScreen) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "tray", "position": [1, 1, 0], "rotation": [0, 0, 30], "scale": [2, 2, 1]},
        {"name": "cake", "position": [3, -1, 0.5], "rotation": [0, 0, 10], "scale": [1, 1, 1]})")}});
    game.load(0);
    auto& cake = game.find("cake");
    // To stay put under a tray turned by 30 degrees and scaled by 2, the cake needs a local turn
    // of -20 degrees and a local scale of 0.5. The checks read the world values, which must come
    // out unchanged.
    cake.set_parent(&game.find("tray"));
    EXPECT_TRUE(engine::approx_equal(cake.position(), {3, -1, 0.5f}));
    EXPECT_NEAR(cake.rotation().z, 10.0f, 1e-4f);
    EXPECT_TRUE(engine::approx_equal(cake.lossy_scale(), {1, 1, 1}));
    EXPECT_EQ(&game.find("tray").child(0), &cake);
    EXPECT_THROW(game.find("tray").child(1), engine::Fault);
}

}  // namespace
