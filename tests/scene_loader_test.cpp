/*
 * Loads scene texts through load_scene_now and checks the result: an error text for a scene that
 * must be refused, an empty optional for one that must load. Holder is the component the scenes
 * aim at, with references, a list, a number and methods; it enters the registry before the tests
 * run, because scenes name components by class_name. The refusals are tables, and each row gets a
 * new game, so a row cannot see what an earlier one left behind. The last test loads a good scene
 * and follows its references to the objects they reached.
 */
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.hpp"
#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class Holder : public engine::Script {
public:
    static constexpr const char* class_name = "TestHolder";
    static void reflect(engine::ClassBuilder<Holder>& c) {
        // These strings are the keys a scene text may set on a TestHolder. A key outside the list,
        // such as "colour", is refused as an unknown field.
        c.field("target", &Holder::target).field("list", &Holder::list).field("other", &Holder::other).field("n", &Holder::n);
        c.method("ring", &Holder::ring).method("pick", &Holder::pick);
    }
    // Takes no argument, so a button with "ObjectNumber": 2 cannot call it: the number needs a
    // method that accepts one.
    void ring() {}
    void pick(int) {}
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> list;
    // Refers to a component, while target refers to an object. The scene writes an object's name
    // for both, so "other": "b" fails when b exists but carries no TestHolder.
    engine::Ref<Holder> other;
    float n = 0;
};

// The constructor registers Holder during static initialisation, ahead of the first scene load.
struct Registered {
    Registered() { engine::Registry::global().add<Holder>(); }
} registered;

struct BadFile {
    // One or more objects, separated by commas, for scene_with to wrap. The first one given is
    // /objects/1 in the expected messages, because index 0 is taken by an object that scene_with
    // puts in front.
    const char* objects;
    const char* message;  // part of the error text
};

TEST(SceneLoader, RejectsMalformedFilesWithThePlaceAndTheProblem) {
    // The paths in the messages lead to the exact value at fault. In "position": [0, -1e39, 0] the
    // bad number is the second element, so the path ends in /position/1. A wrong method name is
    // reported at the key that holds it, such as /events/1/method for the second event.
    const BadFile cases[] = {
        {R"({"name": "a", "components": [{"type": "Nope"}]})", "/objects/1/components/0/type: unknown component type \"Nope\""},
        {R"({"name": "a", "components": [{"type": "TestHolder", "colour": 1}]})", "/objects/1/components/0/colour: unknown field"},
        {R"({"name": "a", "components": [{"type": "TestHolder", "n": "three"}]})", "/objects/1/components/0/n: expected a number"},
        {R"({"name": "a", "components": [{"type": "TestHolder", "target": "ghost"}]})", "does not exist: \"ghost\""},
        {R"({"name": "a", "components": [{"type": "TestHolder", "other": "b"}]}, {"name": "b"})", "object \"b\" has no TestHolder"},
        {R"({"name": "a", "position": [1, 2]})", "/objects/1/position: expected [x, y, z]"},
        {R"({"name": "a", "colour": "red"})", "/objects/1/colour: unknown key"},
        {R"({"id": "x"})", "/objects/1: object without a \"name\""},
        {R"({"name": "a", "components": [{"type": "Sprite", "image": "art/none.svg"}]})", "missing asset file \"art/none.svg\""},
        {R"({"name": "a", "components": [{"type": "Sprite", "image": "../../etc/passwd"}]})", "must stay inside the assets folder"},
        {R"({"name": "a", "components": [{"type": "SoundSource", "clip": "sounds/none.wav"}]})", "missing asset file \"sounds/none.wav\""},
        // Numbers a field cannot hold, or that would take the game forever.
        {R"({"name": "a", "components": [{"type": "Sprite", "size": [1e300, 1]}]})",
         "/objects/1/components/0/size/0: the number 1e+300 is out of range (-10000 to 10000)"},
        {R"({"name": "a", "position": [0, -1e39, 0]})", "/objects/1/position/1: the number -1e+39 is out of range"},
        {R"({"name": "a", "components": [{"type": "TestHolder", "n": 123456789012345678901234567890}]})",
         "/objects/1/components/0/n: the number"},
        {R"({"name": "a", "components": [{"type": "ParticleEffect", "burst": 10000000}]})", "the number 10000000 is out of range"},
        {R"({"name": "a", "components": [{"type": "ParticleEffect", "burst": 5000}]})",
         "/objects/1/components/0/burst: burst must be from 0 to 1000, got 5000"},
        {R"({"name": "a", "components": [{"type": "ParticleEffect", "rate": -1}]})", "rate must be from 0 to 1000, got -1"},
        {R"({"name": "a", "components": [{"type": "Camera", "orthographicSize": 0}]})",
         "orthographicSize must be from 0.01 to 10000, got 0"},
        {R"({"name": "a", "components": [{"type": "Animation", "length": 9000}]})", "length must be from 0 to 3600"},
        {R"({"name": "a", "components": [{"type": "Animation", "tracks": [{"property": "scale", "keys": [[0, 1e9]]}]}]})",
         "/objects/1/components/0/tracks/0/keys/0/1: the number 1000000000 is out of range"},
        // Methods named in the file must be there to answer.
        {R"({"name": "a", "components": [{"type": "TestHolder"}]},
            {"name": "b", "components": [{"type": "SpriteButton", "targetObject": "a", "TouchUp": "rnig"}]})",
         "/objects/2/components/0/TouchUp: SpriteButton calls \"rnig\" on \"a\", which has no component with that method"},
        {R"({"name": "b", "components": [{"type": "SpriteButton", "TouchDown": "ring"}]})",
         "/objects/1/components/0/TouchDown: SpriteButton calls \"ring\" but its targetObject is not set"},
        {R"({"name": "a", "components": [{"type": "TestHolder"}]},
            {"name": "b", "components": [{"type": "SpriteButton", "targetObject": "a", "TouchUp": "ring", "ObjectNumber": 2}]})",
         "calls \"ring\" with a number on \"a\", which has no component with that method taking a number"},
        {R"({"name": "a", "components": [{"type": "TestHolder"}, {"type": "Animation", "events": [{"time": 1, "method": "ring"},
                                                                                        {"time": 2, "method": "rung"}]}]})",
         "/objects/1/components/1/events/1/method: Animation calls \"rung\" on \"a\", which has no component"},
        // Text from the file is quoted short, whatever its length.
        {R"({"name": "a", "components": [{"type": "NopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNope"}]})",
         "unknown component type \"NopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNopeNope...\""},
    };
    for (const auto& c : cases) {
        // The text becomes scene 0 of a new game, which is why the errors below begin with "scene
        // 0: ".
        test::Game game({{0, test::scene_with(c.objects)}});
        auto error = game.engine.load_scene_now(0);
        // An assertion, not an expectation: the lines below dereference error, which would be
        // undefined if the scene had loaded.
        ASSERT_TRUE(error) << c.objects;
        EXPECT_NE(error->find(c.message), std::string::npos) << "got: " << *error;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error->rfind("scene 0: ", 0), 0u) << *error;  // names the file first
        EXPECT_TRUE(game.engine.objects().empty());            // nothing of it reached the scene
    }
}

// The name in the scene has no file of its own, yet the load succeeds. Compare "sounds/none.wav"
// in the table above, which is refused as missing.
TEST(SceneLoader, ASoundNamedWavMayShipAsOgg) {
    // The assets hold sounds/music.ogg and no music.wav.
    test::Game game({{0, test::scene_with(R"({"name": "a", "components": [{"type": "SoundSource", "clip": "sounds/music.wav"}]})")}});
    EXPECT_EQ(game.engine.load_scene_now(0), std::nullopt);
}

// n objects, each the only child of the one before.
std::string nested_objects(int n) {
    std::string text;
    // Each turn opens an object and its children list, and the second loop closes both. For n = 2
    // this gives {"name": "n", "children": [{"name": "n", "children": []}]}, so the innermost list
    // stays empty.
    for (int i = 0; i < n; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < n; ++i) text += "]}";
    // Built without scene_with, so the first object here is /objects/0.
    return R"({"objects": [)" + text + "]}";
}

// Makes n siblings in one flat list. The comma goes before each object but the first, since JSON
// allows no trailing comma.
std::string many_objects(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(i ? "," : "") + R"({"name": "o"})";
    return R"({"objects": [)" + text + "]}";
}

TEST(SceneLoader, BrokenJsonHugeFilesAndMissingFilesAreErrorsNotCrashes) {
    // 65 components, one more than an object may have.
    const std::string many_components = [] {
        std::string list;
        for (int i = 0; i < 65; ++i) list += std::string(i ? "," : "") + R"({"type": "TestHolder"})";
        return R"({"objects": [{"name": "a", "components": [)" + list + "]}]}";
    }();
    // The texts are std::string because one row holds a NUL byte, which would cut a plain C string
    // short. Byte positions count from 1: {"objects": []} is 15 bytes long, so the NUL after it is
    // byte 16. Nested objects cost two levels each, plus two for the outer object and list: 33 of
    // them make 68, under the limit of 100, so that row meets the object limit of 32 instead.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"objects\": [ {\"name\": ", "scene 0: not valid JSON (parse error"},
        {"{\"objects\": [1e99999]}", "scene 0: not valid JSON (number overflow parsing '1e99999')"},
        {nested_objects(20000), "scene 0: lists and objects are nested more than 100 deep"},
        {nested_objects(33), "/children/0: objects are nested more than 32 deep"},
        {many_objects(10001), "scene 0: at /objects/10000: more than 10000 objects in one scene"},
        {many_components, "scene 0: at /objects/0/components: more than 64 components on one object"},
        {R"({"objects": [], "x": ")" + std::string(5 * 1024 * 1024, 'x') + "\"}", "scene 0: the scene file is larger than 4194304 bytes"},
        {std::string("{\"objects\": []}\0", 16), "scene 0: the scene file holds a NUL byte at byte 16"},
        {"{\"objects\": [{\"name\": \"\xff\xfe\"}]}", "scene 0: the scene file is not UTF-8 text (bad byte at byte 24)"},
    };
    for (const auto& [text, message] : cases) {
        test::Game game({{0, text}});
        auto error = game.engine.load_scene_now(0);
        // Only the first 80 bytes are printed, as one of the texts is over 5 million bytes long.
        ASSERT_TRUE(error) << text.substr(0, 80);
        EXPECT_NE(error->find(message), std::string::npos) << *error;
        EXPECT_LT(error->size(), 4000u) << "the message stays short";
    }
    {
        // Just inside the limits loads.
        test::Game game({{0, nested_objects(32)}});
        EXPECT_FALSE(game.engine.load_scene_now(0));
    }

    // This engine is built directly on a folder that does not exist, without the Game fixture, so
    // the failure to open the file comes back as a returned error.
    engine::EngineConfig config;
    config.assets = "/nonexistent";
    engine::Engine bare(config);
    auto missing = bare.load_scene_now(3);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("scene3.json: cannot open the scene file (not found)"), std::string::npos) << *missing;
}

TEST(SceneLoader, ResolvesReferencesByIdOrPathIncludingForwardOnes) {
    // "a" comes first and names objects that follow it, so its references can only be resolved
    // once the later objects are known. "Tray/cake" is a path through the parent, "plate" is an
    // id, and "Tray" and "b" are plain names.
    test::Game game({{0, test::scene_with(R"(
        {"name": "a", "components": [{"type": "TestHolder", "target": "Tray/cake", "list": ["plate", "Tray"], "other": "b"}]},
        {"name": "Tray", "children": [{"name": "cake", "active": false}]},
        {"name": "dish", "id": "plate"},
        {"name": "b", "components": [{"type": "TestHolder"}]})")}});
    game.load(0);
    auto& holder = game.find("a").get<Holder>();
    EXPECT_EQ(holder.target->name(), "cake");  // references reach inactive objects too
    // Stops here on a wrong size, before the index below could run past the end.
    ASSERT_EQ(holder.list.size(), 2u);
    // The id "plate" found the object, whose name is "dish".
    EXPECT_EQ(holder.list[0]->name(), "dish");
    // Compares addresses: the reference must lead to the very component on b, not to an equal one.
    EXPECT_EQ(holder.other.get(), &game.find("b").get<Holder>());
    // The same cake that target reached is hidden from a lookup by name, because it is inactive.
    EXPECT_EQ(game.find_or_null("cake"), nullptr);
}

}  // namespace
