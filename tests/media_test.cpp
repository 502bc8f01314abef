/*
 * Plays animations, particle effects and sounds in small scenes written as JSON and checks what
 * they do over time. A test loads scene 0, looks up its objects, runs the driver for a chosen
 * number of seconds, then reads the objects, the engine's event log or its list of faults. Loading
 * has to come first, since the lookups need the scene's objects. Expected values follow from the
 * clip's keys and the time run, with a tolerance where the time may not fall exactly on a frame.
 * The sound tests also measure real asset files.
 */
#include <gtest/gtest.h>

#include "engine/media/animation.hpp"
#include "engine/media/clip_length.hpp"
#include "engine/media/particles.hpp"
#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class AnimationListener : public engine::Script {
public:
    static constexpr const char* class_name = "TestAnimationListener";
    // Makes the method callable by name: the clip's event in the scene below asks for "Halfway".
    static void reflect(engine::ClassBuilder<AnimationListener>& c) { c.method("Halfway", &AnimationListener::Halfway); }
    // The log line is the only trace of the call; halfways() counts it, so the two texts must stay
    // the same.
    void Halfway() { log("halfway"); }
};

struct Registered {
    Registered() { engine::Registry::global().add<AnimationListener>(); }
} registered;

// The clip lasts one second and loops. The track without a target turns the fan itself from 0 to
// -360, while the other fades its child "puff" in until 0.5 s and out again. The animation starts
// disabled, so each test chooses when the clip begins.
const std::string animated = test::scene_with(R"(
    {"name": "fan", "components": [
        {"type": "Animation", "enabled": false, "length": 1, "loop": true,
         "tracks": [{"property": "rotation.z", "keys": [[0, 0], [1, -360]]},
                    {"target": "puff", "property": "tint.a", "keys": [[0, 0], [0.5, 1], [1, 0]]}],
         "events": [{"time": 0.5, "method": "Halfway"}]},
        {"type": "TestAnimationListener"}],
     "children": [{"name": "puff", "components": [{"type": "Sprite", "image": "art/common/star.svg", "size": [1, 1]}]}]})");

struct AnimationScene : ::testing::Test {
    test::Game game{{{0, animated}}};
    // Both pointers are borrowed from the loaded scene; they are set in SetUp() and hold while
    // that scene and its fan exist.
    engine::GameObject* fan = nullptr;
    engine::Animation* animation = nullptr;
    void SetUp() override {
        game.load(0);
        fan = &game.find("fan");
        animation = &fan->get<engine::Animation>();
    }
    std::size_t halfways() const { return game.engine.events().count(engine::EventKind::Log, "halfway"); }
};

TEST_F(AnimationScene, EnablingPlaysTheClipAndDisablingStopsItWhereItIs) {
    game.driver.run_for(0.5);
    EXPECT_FLOAT_EQ(fan->rotation().z, 0.0f);  // disabled in the scene: nothing moves
    animation->set_enabled(true);
    game.driver.run_for(0.25);
    // A quarter of the clip gives -360 * 0.25 = -90 degrees, and puff's alpha is halfway from 0 to
    // 1, so 0.5.
    EXPECT_NEAR(fan->rotation().z, -90.0f, 0.5f);
    EXPECT_NEAR(game.find("puff").get<engine::Sprite>().tint.a, 0.5f, 0.01f);
    animation->set_enabled(false);
    // Taken after disabling, so the later exact comparison fails if anything still turns the fan.
    const float stopped = fan->rotation().z;
    game.driver.run_for(0.5);
    EXPECT_FLOAT_EQ(fan->rotation().z, stopped);
}

TEST_F(AnimationScene, EventsCallTheirMethodOnceEachTimeThroughTheClip) {
    animation->set_enabled(true);
    // The event sits at 0.5 s. The runs end at 0.45, 0.55 and 1.55 s, so it is passed first in the
    // second run and again, at 1.5 s, in the third.
    game.driver.run_for(0.45);
    EXPECT_EQ(halfways(), 0u);
    game.driver.run_for(0.1);
    EXPECT_EQ(halfways(), 1u);
    game.driver.run_for(1.0);  // a looping clip comes round again
    EXPECT_EQ(halfways(), 2u);
    EXPECT_TRUE(animation->is_playing());
}

// Each property a track can name drives its own part of the object at the
// end of the track's path, halfway through a one-second clip.
TEST(AnimationTracks, EachPropertyDrivesItsPartOfTheObjectAtTheEndOfItsPath) {
    struct Case {
        const char* property;
        // JSON text that is pasted into the scene as the track's key list.
        const char* keys;
        std::function<float(const engine::GameObject&)> read;
        float halfway;
    };
    using engine::GameObject;
    // The table's lambdas hold this one by reference, so it must outlive them; both live until the
    // test ends.
    auto tint = [](const GameObject& o) { return o.get<engine::Sprite>().tint; };
    // "scale" reads the sum of the three axes, 2 + 2 + 2 = 6, so it fails if one axis is left out.
    // The "active" keys drop between 0.4 and 0.45, which puts the reading at 0.5 s well clear of
    // the change.
    const Case cases[] = {
        {"position.x", "[[0, 0], [1, 2]]", [](const GameObject& o) { return o.local_position().x; }, 1},
        {"position.y", "[[0, 0], [1, 2]]", [](const GameObject& o) { return o.local_position().y; }, 1},
        {"position.z", "[[0, 0], [1, 2]]", [](const GameObject& o) { return o.local_position().z; }, 1},
        {"rotation.x", "[[0, 0], [1, 90]]", [](const GameObject& o) { return o.local_rotation().x; }, 45},
        {"rotation.y", "[[0, 0], [1, 90]]", [](const GameObject& o) { return o.local_rotation().y; }, 45},
        {"rotation.z", "[[0, 0], [1, 90]]", [](const GameObject& o) { return o.local_rotation().z; }, 45},
        {"scale", "[[0, 1], [1, 3]]", [](const GameObject& o) { return o.local_scale().x + o.local_scale().y + o.local_scale().z; }, 6},
        {"scale.x", "[[0, 1], [1, 3]]", [](const GameObject& o) { return o.local_scale().x; }, 2},
        {"scale.y", "[[0, 1], [1, 3]]", [](const GameObject& o) { return o.local_scale().y; }, 2},
        {"scale.z", "[[0, 1], [1, 3]]", [](const GameObject& o) { return o.local_scale().z; }, 2},
        {"tint.r", "[[0, 1], [1, 0]]", [&](const GameObject& o) { return tint(o).r; }, 0.5f},
        {"tint.g", "[[0, 1], [1, 0]]", [&](const GameObject& o) { return tint(o).g; }, 0.5f},
        {"tint.b", "[[0, 1], [1, 0]]", [&](const GameObject& o) { return tint(o).b; }, 0.5f},
        {"tint.a", "[[0, 1], [1, 0]]", [&](const GameObject& o) { return tint(o).a; }, 0.5f},
        {"frame", "[[0, 0], [1, 2]]", [](const GameObject& o) { return float(o.get<engine::Sprite>().frame); }, 1},
        {"active", "[[0, 1], [0.4, 1], [0.45, 0], [1, 0]]", [](const GameObject& o) { return o.active_self() ? 1.0f : 0.0f; }, 0},
    };
    for (const Case& c : cases) {
        // The path "arm/hand" goes two levels down from the puppet, so a track that drove the
        // puppet or the arm instead would leave the reading unchanged. The sprite has three frames
        // to give the "frame" keys, 0 to 2, something to point at.
        test::Game game({{0, test::scene_with(R"({"name": "puppet", "components": [{"type": "Animation", "length": 1,
            "tracks": [{"target": "arm/hand", "property": ")" + std::string(c.property) + R"(", "keys": )" + c.keys + R"(}]}],
            "children": [{"name": "arm", "children": [{"name": "hand", "components": [{"type": "Sprite",
                "frames": [{"name": "a", "image": "art/common/star.svg"}, {"name": "b", "image": "art/common/star.svg"},
                           {"name": "c", "image": "art/common/star.svg"}]}]}]}]})")}});
        game.load(0);
        // Taken before the clip runs, since the "active" track switches this object off.
        GameObject& hand = *game.find("arm").children().front();
        game.driver.run_for(0.5);
        EXPECT_NEAR(c.read(hand), c.halfway, 0.05f) << c.property;
        EXPECT_TRUE(game.faults().empty()) << c.property;
    }
}

// A driven part that is destroyed is looked for again by its path: a new part
// of that name takes over, and a path that leads nowhere is a fault.
TEST(AnimationTracks, ADestroyedPartIsFoundAgainByItsPathOrIsAFault) {
    // 360 degrees in two seconds is 180 degrees a second, so a tolerance of 3 degrees below is one
    // sixtieth of a second.
    test::Game game({{0, test::scene_with(R"({"name": "fan", "components": [{"type": "Animation", "length": 2, "loop": true,
        "tracks": [{"target": "blade", "property": "rotation.z", "keys": [[0, 0], [2, 360]]}]}],
        "children": [{"name": "blade"}]})")}});
    game.load(0);
    game.driver.run_for(0.5);
    engine::GameObject& fan = game.find("fan");
    game.engine.destroy(*fan.children().front());
    // Same name and same parent as the destroyed blade, so the track's path leads to this one.
    engine::GameObject& blade = game.engine.create_object("blade", &fan);
    game.driver.run_for(0.5);
    // The clip's time runs on through the swap: after 1 s in all the angle is 180, where a clip
    // begun again for the new blade would give 90.
    EXPECT_NEAR(blade.local_rotation().z, 180, 3) << "the new blade turns";
    EXPECT_TRUE(game.faults().empty());

    game.engine.destroy(blade);
    game.driver.step(3);
    // Has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(game.faults().empty());
    EXPECT_NE(game.faults().back().find("animation target \"blade\" not found under \"fan\""), std::string::npos)
        << game.faults().back();
}

TEST(Media, ParticlesAndSoundsReportWhatTheyStart) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "EndPar", "components": [{"type": "ParticleEffect", "burst": 20, "lifetime": 0.5}]},
        {"name": "EndSound", "components": [{"type": "SoundSource", "clip": "sounds/celebrate.wav"}]},
        {"name": "Music", "components": [{"type": "SoundSource", "clip": "sounds/music.ogg", "loop": true, "playOnAwake": true}]})")}});
    game.load(0);
    EXPECT_EQ(game.sounds_of("Music"), 1u);  // plays when created
    auto& particles = game.find("EndPar").get<engine::ParticleEffect>();
    EXPECT_FALSE(particles.is_playing());
    particles.play();
    // The whole burst exists as soon as play() returns; no frame has run in between.
    EXPECT_EQ(particles.particles().size(), 20u);
    EXPECT_TRUE(game.engine.events().contains(engine::EventKind::Particles, "EndPar"));
    // Longer than the 0.5 s lifetime, so the burst has died out and the effect counts as finished.
    game.driver.run_for(0.6);
    EXPECT_TRUE(particles.particles().empty());
    EXPECT_FALSE(particles.is_playing());

    auto& sound = game.find("EndSound").get<engine::SoundSource>();
    sound.play();
    // Plays the clip passed in, not the component's own. Both plays count for "EndSound", and the
    // last event's detail shows which clip was used.
    sound.play_once({"sounds/pan.wav"});
    EXPECT_EQ(game.sounds_of("EndSound"), 2u);
    EXPECT_EQ(game.engine.events().events().back().detail, "sounds/pan.wav");
}

TEST(Media, ASoundPlaysForItsClipsLengthAndALoopUntilStopped) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "Bubbles", "components": [{"type": "SoundSource", "clip": "sounds/bubbling.wav"}]},
        {"name": "Hum", "components": [{"type": "SoundSource", "clip": "sounds/extractor.wav", "loop": true}]},
        {"name": "Tune", "components": [{"type": "SoundSource", "clip": "sounds/music.ogg"}]})")}});
    game.load(0);
    // CHOCO_ASSETS has to be a string holding the asset folder's path. The lengths measured here
    // are the ones the table below relies on.
    EXPECT_NEAR(*engine::wav_seconds(std::string(CHOCO_ASSETS) + "/sounds/bubbling.wav"), 0.6, 1e-6);
    EXPECT_EQ(engine::wav_seconds(std::string(CHOCO_ASSETS) + "/scenes/scene0.json"), std::nullopt) << "not a WAV file";
    EXPECT_NEAR(*engine::ogg_vorbis_seconds(std::string(CHOCO_ASSETS) + "/sounds/music.ogg"), 28.8, 1e-6);
    EXPECT_EQ(engine::ogg_vorbis_seconds(std::string(CHOCO_ASSETS) + "/sounds/bubbling.wav"), std::nullopt) << "not Ogg";

    struct Case {
        const char* object;
        bool after_half_a_second, after_a_second;
    };
    const Case cases[] = {
        {"Bubbles", true, false},  // a 0.6 s clip
        {"Hum", true, true},       // looping
        {"Tune", true, true},      // a 28.8 s Ogg tune
    };
    // All three start before time moves on, so the same 0.5 s and 1 s apply to each. Bubbles, at
    // 0.6 s, ends between the two readings.
    for (const Case& c : cases) game.find(c.object).get<engine::SoundSource>().play();
    game.driver.run_for(0.5);
    for (const Case& c : cases) EXPECT_EQ(game.find(c.object).get<engine::SoundSource>().is_playing(), c.after_half_a_second) << c.object;
    game.driver.run_for(0.5);
    for (const Case& c : cases) EXPECT_EQ(game.find(c.object).get<engine::SoundSource>().is_playing(), c.after_a_second) << c.object;
    // The loop ends at once on stop(), with no frame needed before is_playing() turns false.
    game.find("Hum").get<engine::SoundSource>().stop();
    EXPECT_FALSE(game.find("Hum").get<engine::SoundSource>().is_playing());
}

}  // namespace
