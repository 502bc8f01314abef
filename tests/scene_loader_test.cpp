#include <gtest/gtest.h>

#include "engine/assets/scene_loader.hpp"
#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class Holder : public engine::Script {
public:
    static constexpr const char* class_name = "TestHolder";
    static void reflect(engine::ClassBuilder<Holder>& c) {
        c.field("target", &Holder::target).field("list", &Holder::list).field("other", &Holder::other).field("n", &Holder::n);
    }
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> list;
    engine::Ref<Holder> other;
    float n = 0;
};

struct Registered {
    Registered() { engine::Registry::global().add<Holder>(); }
} registered;

struct BadFile {
    const char* objects;
    const char* message;  // part of the error text
};

TEST(SceneLoader, RejectsMalformedFilesWithThePlaceAndTheProblem) {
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
    };
    for (const auto& c : cases) {
        test::Game game({{0, test::scene_with(c.objects)}});
        auto error = game.engine.load_scene_now(0);
        ASSERT_TRUE(error) << c.objects;
        EXPECT_NE(error->find(c.message), std::string::npos) << "got: " << *error;
        EXPECT_EQ(error->rfind("scene 0: ", 0), 0u) << *error;  // names the file first
        EXPECT_TRUE(game.engine.objects().empty());            // nothing of it reached the scene
    }
}

TEST(SceneLoader, BrokenJsonAndMissingFilesAreErrorsNotCrashes) {
    for (const char* text : {"{\"objects\": [ {\"name\": ", "{\"objects\": [1e99999]}"}) {
        test::Game game({{0, text}});
        auto error = game.engine.load_scene_now(0);
        ASSERT_TRUE(error) << text;
        EXPECT_NE(error->find("not valid JSON"), std::string::npos) << *error;
    }

    engine::EngineConfig config;
    config.assets = "/nonexistent";
    engine::Engine bare(config);
    auto missing = bare.load_scene_now(3);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("scene3.json: cannot open"), std::string::npos);
}

TEST(SceneLoader, ResolvesReferencesByIdOrPathIncludingForwardOnes) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "a", "components": [{"type": "TestHolder", "target": "Tray/cake", "list": ["plate", "Tray"], "other": "b"}]},
        {"name": "Tray", "children": [{"name": "cake", "active": false}]},
        {"name": "dish", "id": "plate"},
        {"name": "b", "components": [{"type": "TestHolder"}]})")}});
    game.load(0);
    auto& holder = game.find("a").get<Holder>();
    EXPECT_EQ(holder.target->name(), "cake");  // references reach inactive objects too
    ASSERT_EQ(holder.list.size(), 2u);
    EXPECT_EQ(holder.list[0]->name(), "dish");
    EXPECT_EQ(holder.other.get(), &game.find("b").get<Holder>());
    EXPECT_EQ(game.find_or_null("cake"), nullptr);
}

}  // namespace
