/*
 * Runs the visual effect scripts in small JSON scenes and compares what they do to an object with
 * values worked out by hand. Motions are sampled at whole frames after the start handler has run,
 * so a test loads, steps once and then counts time from that frame. Tweens and timed sequences
 * belong to the engine and not to the script, which is why several tests disable or destroy a
 * script and then count what is still running. The flicker test replays the engine's random draws
 * from a shared seed, and the mesh tests compare vertex data before and after the flip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/media/mesh.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/effects/rotation.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// Times are divided by this and rounded to a frame count. A plain cast to int could lose a frame
// where the quotient falls just below a whole number.
constexpr double frame = 1.0 / 60;

// Steps whole frames; at 60 fps every time used below is a whole number of them.
void run_frames_for(test::Game& game, double seconds) { game.driver.step(static_cast<int>(std::lround(seconds / frame))); }

// ----------------------------------------------------------------------------
// Tween effects: the motion each one starts, sampled at moments of its tween.
// ----------------------------------------------------------------------------

struct Sample {
    double at;  // seconds after the frame on which the effect started
    float expected;
};

// One effect and one value to follow. Effects that must leave a second axis alone get another row
// that reads that axis.
struct TweenEffectCase {
    const char* script;
    // Pasted in front of "components", so a text that is not empty must end with a comma.
    const char* transform;  // extra keys of the object, e.g. "position"
    const char* channel;
    std::function<float(const GameObject&)> read;
    // In rising order of time: the check runs the game on by the difference from the sample before
    // and cannot go back.
    std::vector<Sample> samples;
};

// The angle is a running total in degrees, not wrapped to one turn, so -540 after a turn and a
// half differs from -180.
float rotation_z(const GameObject& o) { return o.rotation().z; }
float scale_x(const GameObject& o) { return o.local_scale().x; }
float scale_y(const GameObject& o) { return o.local_scale().y; }
float position_x(const GameObject& o) { return o.position().x; }
float position_y(const GameObject& o) { return o.position().y; }

// The object hangs under a parent at x = 1, so its local x of 0 is 1 in the world. A bob that
// mistook one space for the other would miss its samples by a whole unit.
void check_tween_effect(const TweenEffectCase& c) {
    const std::string object = std::string(R"({"name": "holder", "position": [1, 0, 0], "children": [)") +
                               R"({"name": "fx", )" + c.transform + R"("components": [{"type": ")" + c.script +
                               R"("}]}]})";
    test::Game game{{{0, test::scene_with(object)}}};
    game.load(0);
    game.driver.step();  // the start handler makes its request on this frame
    const GameObject& fx = game.find("fx");
    double now = 0;
    for (const Sample& s : c.samples) {
        run_frames_for(game, s.at - now);
        now = s.at;
        // Neighbouring floats near 15000 lie about 0.001 apart, so the long spins need a tolerance
        // of this size.
        EXPECT_NEAR(c.read(fx), s.expected, 2e-3f) << c.script << " " << c.channel << " at " << s.at << " s";
    }
    EXPECT_TRUE(game.faults().empty()) << c.script;
}

TEST(TweenEffects, EachStartsItsOwnMotion) {
    // The samples follow from speed times time. Three turns at 45 degrees a second last 24 s, so
    // 24.5 s is half a second into the next round: -22.5. The long spin goes from 5 to -15000 at
    // 20 a second, which takes 750.25 s, so it has stopped by 751 s. The button covers 10 degrees
    // in 0.222 s, so at 0.3 s it has come back 3.5 degrees from -5, to -1.5.
    const TweenEffectCase cases[] = {
        // Three turns at 45 degrees a second, then again from the start angle.
        {"LoopRotate", "", "rotation z", rotation_z, {{0, 0}, {12, -540}, {23.5, -1057.5}, {24.5, -22.5}}},
        // Turned to +5 first, then 20 degrees a second for over ten minutes.
        {"Rotation", "", "rotation z", rotation_z,
         {{0, 5}, {100, -1995}, {700, -13995}, {751, -15000}, {760, -15000}}},
        // From a rest angle of 0: +5 first, down to -5 in 10/45 s, and back.
        {"ButtonEffect", "", "rotation z", rotation_z, {{0, 5}, {0.1, 0.5}, {0.2, -4}, {0.3, -1.5}, {0.4, 3}}},
        // x scale to 0.98 and back, 0.2 s each way; y is left alone.
        {"ArrowEffect", "", "scale x", scale_x, {{0, 1}, {0.1, 0.99}, {0.2, 0.98}, {0.3, 0.99}, {0.4, 1}}},
        {"ArrowEffect", "", "scale y", scale_y, {{0.1, 1}}},
        // 1.1 times in 0.5 s with an elastic overshoot, and back.
        {"ScaleBtnEffect", "", "scale x", scale_x, {{0, 1}, {0.05, 1.125}, {0.5, 1.1}, {1.0, 1}}},
        {"ScaleBtnEffect", "", "scale y", scale_y, {{0.5, 1.1}}},
        // World-space bobs around the start point (the parent sits at x = 1).
        {"DownArrowEffect", R"("position": [0, 2, 0], )", "position y", position_y,
         {{0, 2}, {0.25, 2 - 0.2f * std::sin(3.14159265f / 4)}, {0.5, 1.8}, {1.0, 2}}},
        {"DownArrowEffect", R"("position": [0, 2, 0], )", "position x", position_x, {{0.25, 1}}},
        {"LeftArrowEffect", R"("position": [0, 2, 0], )", "position x", position_x, {{0, 1}, {0.3, 1.2}, {0.6, 1}}},
        {"LeftArrowEffect", R"("position": [0, 2, 0], )", "position y", position_y, {{0.15, 2}}},
    };
    for (const auto& c : cases) check_tween_effect(c);
}

TEST(TweenEffects, StartOnceWhenFirstEnabledAndOutliveTheirScript) {
    // Disabled in the scene itself, so loading and a full second of frames pass without its start
    // handler.
    test::Game game{{{0, test::scene_with(
                             R"({"name": "fan", "components": [{"type": "Rotation", "enabled": false}]})")}}};
    game.load(0);
    GameObject& fan = game.find("fan");
    auto& spin = fan.get<game::Rotation>();
    run_frames_for(game, 1);
    EXPECT_FLOAT_EQ(fan.rotation().z, 0) << "a disabled effect has not started";

    // The first enabling runs the start handler: a turn to +5 at once, then 20 degrees down a
    // second, giving -15 after one second, -35 after two and -55 after three.
    spin.set_enabled(true);
    game.driver.step();
    EXPECT_NEAR(fan.rotation().z, 5, 1e-4);
    run_frames_for(game, 1);
    EXPECT_NEAR(fan.rotation().z, -15, 1e-3);

    spin.set_enabled(false);
    run_frames_for(game, 1);
    EXPECT_NEAR(fan.rotation().z, -35, 1e-3) << "disabling the script leaves the spin running";

    spin.set_enabled(true);
    run_frames_for(game, 1);
    EXPECT_NEAR(fan.rotation().z, -55, 1e-3) << "enabling it again neither turns it nor restarts the spin";
    // A restart would leave a second tween on the object here, even if the angle happened to
    // agree.
    EXPECT_EQ(game.engine.tweens().count(fan), 1u);
}

// The fields must be accepted without a fault although they change nothing: the object stays
// exactly in place and no tween is made for it.
TEST(SlideEffect, LoadsWithOrWithoutItsFieldsAndDoesNothing) {
    const char* components[] = {
        R"({"type": "SlideEffect"})",
        R"({"type": "SlideEffect", "angle": 30, "time": 0.5, "speed": 2, "axis": "x"})",
    };
    for (const char* component : components) {
        test::Game game{{{0, test::scene_with(R"({"name": "menu", "position": [1, 2, 0], "components": [)" +
                                             std::string(component) + "]}")}}};
        game.load(0);
        run_frames_for(game, 1);
        const GameObject& menu = game.find("menu");
        EXPECT_EQ(menu.position(), (Vec3{1, 2, 0})) << component;
        EXPECT_EQ(game.engine.tweens().count(menu), 0u) << component;
        EXPECT_TRUE(game.faults().empty()) << component;
    }
}

// ----------------------------------------------------------------------------
// BlinkEffect
// ----------------------------------------------------------------------------

constexpr std::uint32_t blink_seed = 2024;

struct BlinkScene : ::testing::Test {
    test::Game game{{{0, test::scene_with(R"({"name": "light", "components": [
        {"type": "Sprite", "tint": [1, 1, 1, 1]}, {"type": "BlinkEffect"}]})")}}};
    void SetUp() override {
        // Seeded before the load, so that the effect's first draw is the first of the sequence.
        // Anything else that drew from this generator in between would shift the phases.
        game.engine.random().seed(blink_seed);
        game.load(0);
    }
    const engine::Sprite& sprite() const { return game.find("light").get<engine::Sprite>(); }
};

TEST_F(BlinkScene, FlickersWithRandomPhasesOfUpToOneSecond) {
    // The same seed gives the phase lengths the effect draws, in order.
    engine::Random draws(blink_seed);
    std::vector<double> phases;
    // Zero doubles as "not found yet", which is why the search skips the first phase and accepts a
    // short one from index 1 on.
    std::size_t first_short = 0;
    while (first_short == 0) {
        phases.push_back(draws.value());
        if (phases.size() > 1 && phases.back() < frame) first_short = phases.size() - 1;
    }
    ASSERT_LT(first_short, 400u) << "choose a seed that draws a phase shorter than a frame sooner";
    // The frame loop below also measures the phase that follows the short one, so both lists end
    // up with first_short + 2 entries.
    phases.push_back(draws.value());  // the phase after it

    // Frames per phase, read off the sprite: starts hidden, then alternates.
    std::vector<int> lengths;
    // The value expected on the first frame. If the sprite began visible, a run of 0 would be
    // stored as the first length and fail the check for at least one frame.
    float alpha = 0;
    int run = 0;
    game.driver.step();
    while (lengths.size() <= first_short + 1) {
        const engine::Color tint = sprite().tint;
        ASSERT_TRUE(tint.a == 0 || tint.a == 1) << "alpha " << tint.a;
        // Red, green and blue stay at 1 each, so the flicker works through alpha alone.
        EXPECT_EQ(tint.r + tint.g + tint.b, 3);
        if (tint.a == alpha) {
            ++run;
        } else {
            lengths.push_back(run);
            alpha = tint.a;
            // The frame that shows the change already belongs to the new phase, so counting starts
            // at 1. A length is stored when its phase ends, and the phase still running when the
            // loop stops is left out.
            run = 1;
        }
        game.driver.step();
    }
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double seconds = lengths[i] * frame;
        EXPECT_GE(lengths[i], 1) << "phase " << i;
        // Changes fall on whole frames, so a length may differ from its draw by up to one frame. A
        // draw of 0.51 s is 30.6 frames and passes as 30 or 31, but not as 29 or 32.
        EXPECT_NEAR(seconds, phases[i], frame + 1e-6) << "phase " << i << " drew " << phases[i];
    }
    EXPECT_EQ(lengths[first_short], 1) << "a phase shorter than a frame moves on one frame later";
    EXPECT_TRUE(game.faults().empty());
}

TEST_F(BlinkScene, DestroyingTheScriptLeavesTheLastTint) {
    for (float wanted : {0.0f, 1.0f}) {
        // A phase lasts at most one second, so either alpha turns up well within the 3 s allowed.
        ASSERT_TRUE(game.driver.run_until([&] { return sprite().tint.a == wanted; }, 3));
        // Removes the script and leaves the object and its Sprite. The three frames after it would
        // show a sequence that had outlived the script, and the count of running sequences must be
        // back at 0.
        game.engine.destroy(game.find("light").get<game::BlinkEffect>());
        run_frames_for(game, 3);
        EXPECT_EQ(sprite().tint.a, wanted);
        EXPECT_EQ(game.engine.scheduler().running_sequences(), 0u);
        // Without it the second round would wait in vain: the sprite stays at alpha 0 from the
        // first round until a new effect makes it visible.
        game.find("light").add<game::BlinkEffect>();  // as a stage adds it again at run time
    }
}

TEST(BlinkEffect, EnablingAgainDoesNotStartASecondFlicker) {
    test::Game game{{{0, test::scene_with(R"({"name": "light", "components": [
        {"type": "Sprite"}, {"type": "BlinkEffect"}]})")}}};
    game.load(0);
    auto& blink = game.find("light").get<game::BlinkEffect>();
    run_frames_for(game, 1);
    blink.set_enabled(false);
    run_frames_for(game, 1);
    blink.set_enabled(true);
    run_frames_for(game, 1);
    // A start on every enabling would leave two sequences here, both writing the same tint.
    EXPECT_EQ(game.engine.scheduler().running_sequences(), 1u);
}

TEST(BlinkEffect, WithoutASpriteStopsWithAFault) {
    test::Game game{{{0, test::scene_with(R"({"name": "light", "components": [{"type": "BlinkEffect"}]})")}}};
    game.load(0);
    run_frames_for(game, 2);
    // Exactly one fault after 120 frames: the effect gives up at the missing Sprite instead of
    // failing again on later frames.
    ASSERT_EQ(game.faults().size(), 1u);
    EXPECT_NE(game.faults()[0].find("BlinkEffect"), std::string::npos) << game.faults()[0];
}

// ----------------------------------------------------------------------------
// ScrollScript
// ----------------------------------------------------------------------------

struct ScrollCase {
    // Goes before "components" and so ends with a comma, while the fields go after the script's
    // type and so begin with one.
    const char* object;  // extra keys of the object
    const char* fields;  // extra fields of the script
    Vec3 after_one_second;
};

// With no fields the object moves 3 units a second to the left. Turned 90 degrees about z, its own
// left points down in the world, hence (0, -3, 0). Scale does not stretch the distance, and speed
// [2, 1] with direction [1, -1] multiplies axis by axis to (2, -1).
TEST(ScrollScript, MovesAlongItsOwnAxesBySpeedTimesDirection) {
    const ScrollCase cases[] = {
        {"", "", {-3, 0, 0}},
        {R"("position": [1, 2, 0.5], )", "", {-2, 2, 0.5}},
        {R"("rotation": [0, 0, 90], )", "", {0, -3, 0}},
        {R"("scale": [2, 2, 1], )", "", {-3, 0, 0}},
        {"", R"(, "speed": [2, 1], "direction": [1, -1])", {2, -1, 0}},
        {"", R"(, "enabled": false)", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        test::Game game{{{0, test::scene_with(std::string(R"({"name": "clouds", )") + c.object +
                                               R"("components": [{"type": "ScrollScript")" + c.fields + "}]}")}}};
        game.load(0);
        run_frames_for(game, 1);
        const Vec3 at = game.find("clouds").position();
        // The differences on the three axes are added up as absolute values, so a miss on one axis
        // cannot cancel a miss on another.
        const Vec3 off = at - c.after_one_second;
        EXPECT_LT(std::abs(off.x) + std::abs(off.y) + std::abs(off.z), 1e-4f)
            << c.object << c.fields << ": at (" << at.x << ", " << at.y << ", " << at.z << ")";
    }
}

// ----------------------------------------------------------------------------
// ReverseNormals
// ----------------------------------------------------------------------------

const char* two_part_mesh = R"("mesh": {
    "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [1, 1, 0], [0, 0, 1]],
    "normals": [[0, 0, 1], [0, 0, 1], [0, 0, 1], [0, 1, 0], [1, 0, 0]],
    "submeshes": [[0, 1, 2, 1, 3, 2], [0, 4, 1]]})";

TEST(ReverseNormals, TurnsEveryPartOfTheMeshInsideOut) {
    test::Game game{{{0, test::scene_with(std::string(R"({"name": "dome", "components": [{"type": "MeshFilter", )") +
                                           two_part_mesh + R"(}, {"type": "MeshCollider"}, {"type": "ReverseNormals"}]})")}}};
    game.load(0);
    game.driver.step();
    const GameObject& dome = game.find("dome");
    const auto& mesh = dome.get<engine::MeshFilter>().mesh;
    ASSERT_TRUE(mesh);
    const std::vector<Vec3> normals{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}};
    EXPECT_EQ(mesh->normals, normals);
    // The first two corners of each triangle trade places, which reverses its winding: 0, 1, 2
    // becomes 1, 0, 2. Both submeshes are covered, as normals turned without the winding would
    // light one side and draw the other.
    const std::vector<std::vector<int>> triangles{{1, 0, 2, 3, 1, 2}, {4, 0, 1}};
    EXPECT_EQ(mesh->submeshes, triangles);
    // Compares the mesh itself, not its contents, so the collider has to share the flipped mesh of
    // the filter; an equal copy would fail.
    EXPECT_EQ(dome.get<engine::MeshCollider>().shared_mesh, mesh) << "the collider is hit from the inside too";
    EXPECT_TRUE(game.faults().empty());
}

// Without a MeshFilter the script ends quietly: no fault, and the collider is given no mesh.
TEST(ReverseNormals, LeavesAnObjectWithoutAMeshAlone) {
    test::Game game{{{0, test::scene_with(
                             R"({"name": "box", "components": [{"type": "MeshCollider"}, {"type": "ReverseNormals"}]})")}}};
    game.load(0);
    game.driver.step();
    EXPECT_EQ(game.find("box").get<engine::MeshCollider>().shared_mesh, nullptr);
    EXPECT_TRUE(game.faults().empty());
}

TEST(ReverseNormals, NeedsAMeshColliderOnceTheMeshIsFlipped) {
    test::Game game{{{0, test::scene_with(std::string(R"({"name": "dome", "components": [{"type": "MeshFilter", )") +
                                           two_part_mesh + R"(}, {"type": "ReverseNormals"}]})")}}};
    game.load(0);
    game.driver.step();
    // The flip is already done when the missing collider is noticed, so the fault comes from the
    // later step of handing the mesh over and does not undo the normals.
    EXPECT_EQ(game.find("dome").get<engine::MeshFilter>().mesh->normals[0], (Vec3{0, 0, -1}));
    ASSERT_EQ(game.faults().size(), 1u);
    EXPECT_NE(game.faults()[0].find("ReverseNormals.Start"), std::string::npos) << game.faults()[0];
}

}  // namespace
