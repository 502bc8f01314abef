// Scripts that change the scene from inside the engine's own lifecycle
// handlers: creating, destroying and re-parenting objects, adding
// components and loading scenes while the engine walks its lists. Run under
// the asan preset these catch a freed object or list being read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// Counts the handlers the engine gives it.
class Counter : public engine::Script {
public:
    // Scene text names a component by this string, as meddler() does under "type".
    static constexpr const char* class_name = "TestCounter";
    static void reflect(engine::ClassBuilder<Counter>&) {}
    int enables = 0, starts = 0, presses = 0, releases = 0;
    void on_enable() override { ++enables; }
    void start() override { ++starts; }
    void on_press() override { ++presses; }
    void on_release() override { ++releases; }
};

// Does one thing to the scene (`what`) from inside one handler (`when`).
// Enough objects and components are made to make any list grow and move;
// the scenes put an object and a component after it, so that a loop that
// holds on to a moved list goes on reading it.
class Meddler : public engine::Script {
public:
    static constexpr const char* class_name = "TestMeddler";
    // Binds the scene keys "when" and "what" to the members, so each case can set the script up
    // from its JSON alone.
    static void reflect(engine::ClassBuilder<Meddler>& c) { c.field("when", &Meddler::when).field("what", &Meddler::what); }
    // Checks compare against this count too, so the number made and the number expected change
    // together.
    static constexpr int many = 64;

    std::string when, what;

    void awake() override { act("Awake"); }
    void on_enable() override { act("OnEnable"); }
    void update() override { act("Update"); }
    void on_disable() override { act("OnDisable"); }
    void on_destroy() override { act("OnDestroy"); }
    void on_press() override { act("OnPress"); }

private:
    // Each handler passes its own name and only the one equal to `when` goes further; a `what`
    // that matches no branch does nothing. Update runs every frame, so an action tied to it is
    // tried again on later frames.
    void act(const std::string& handler) {
        if (handler != when) return;
        engine::Engine& e = engine();
        if (what == "create") {
            for (int i = 0; i < many; ++i) e.create_object("made");
        } else if (what == "create beside") {
            // Passes the parent of this object, so in the m_in_parent() scene the new objects are
            // asked for under "parent" while that is being destroyed.
            for (int i = 0; i < many; ++i) e.create_object("made", game_object().parent());
        } else if (what == "add") {
            for (int i = 0; i < many; ++i) game_object().add<Counter>();
        } else if (what == "destroy self") {
            destroy(game_object());
        } else if (what == "create under destroyed") {
            engine::GameObject& other = find("other");
            // The destroy has to come before the create: the case needs a parent that is already
            // destroyed when create_object() gets it.
            destroy(other);
            e.create_object("made", &other);
        } else if (what == "move under destroyed") {
            engine::GameObject& other = find("other");
            destroy(other);
            game_object().set_parent(&other);
        } else if (what == "move self under keeper") {
            game_object().set_parent(&find("keeper"));
        } else if (what == "load") {
            // Scene 2 differs from the scene 1 that load_scene_1() asks for, so the event log can
            // tell the two loads apart.
            load_scene(2);
        }
    }
};

// The constructor of the file-level object registers both scripts before a test body runs, so
// scene text can already name them.
struct Registered {
    Registered() {
        engine::Registry::global().add<Counter>();
        engine::Registry::global().add<Meddler>();
    }
} registered;

// Gives the text of one object named "m" without an enclosing array, so callers can append `,
// {...}` for siblings or put it in a "children" list. The arguments go in unescaped and must hold
// no quotes or backslashes.
std::string meddler(const std::string& when, const std::string& what) {
    return R"({"name": "m", "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
               {"type": "TestMeddler", "when": ")" + when + R"(", "what": ")" + what + R"("},
               {"type": "TestCounter"}]})";
}

// The list can hold objects that are no longer live, so a match on the name alone would count too
// many.
std::size_t live_named(const test::Game& game, const std::string& name) {
    std::size_t n = 0;
    for (const auto& o : game.engine.objects())
        if (o->is_live() && o->name() == name) ++n;
    return n;
}

// The counters a meddler added to its object, after the scene's own one.
std::vector<Counter*> added_counters(const engine::GameObject& object) {
    // The pointers are borrowed from the object and last only as long as its components do.
    std::vector<Counter*> found;
    for (const auto& c : object.components())
        if (auto* counter = dynamic_cast<Counter*>(c.get())) found.push_back(counter);
    // The scene's own counter was there first, so it is the first match. The check for empty
    // matters because erasing begin() of an empty vector is undefined.
    if (!found.empty()) found.erase(found.begin());
    return found;
}

// Matches part of a fault, because the full text can carry a prefix such as "TestMeddler.Update:
// ". One match is enough, however often the fault was reported.
bool fault_says(const test::Game& game, const std::string& words) {
    for (const auto& f : game.faults())
        if (f.find(words) != std::string::npos) return true;
    return false;
}

struct Case {
    const char* what_happens;
    std::string scene;                        // the objects of scene 0
    std::function<void(test::Game&)> drive;   // what sets the handler off, after scene 0 has run a frame
    std::function<void(test::Game&)> check;   // after two more frames
};

void load_scene_1(test::Game& g) { g.engine.load_scene(1); }
void destroy_m(test::Game& g) { g.engine.destroy(g.find("m")); }
// For cases whose handler, Awake or Update, goes off by itself once the scene runs.
void nothing(test::Game&) {}

// Comparing with an empty list, not just testing for emptiness, makes a failure print the faults
// themselves.
void expect_no_fault(test::Game& g) { EXPECT_EQ(g.faults(), std::vector<std::string>{}); }

const std::string m_in_parent(const std::string& when, const std::string& what) {
    return R"({"name": "parent", "children": [)" + meddler(when, what) + "]}";
}

}  // namespace

TEST(Lifecycle, ScriptsChangingTheSceneFromInsideHandlersLeaveTheEngineSound) {
    const Case cases[] = {
        {"objects created while the scene is replaced join the new one", meddler("OnDisable", "create"),
         load_scene_1,
         [](test::Game& g) {
             expect_no_fault(g);
             EXPECT_EQ(g.engine.scene_index(), 1);
             // Exactly 64: the disable handler ran once, and what it made outlived the scene it
             // was made in.
             EXPECT_EQ(live_named(g, "made"), std::size_t(Meddler::many));
         }},
        {"objects created by destruction handlers of a replaced scene", meddler("OnDestroy", "create"), load_scene_1,
         [](test::Game& g) {
             expect_no_fault(g);
             EXPECT_EQ(g.engine.scene_index(), 1);
         }},
        {"components added while the object is destroyed", meddler("OnDisable", "add"), destroy_m,
         [](test::Game& g) {
             expect_no_fault(g);
             EXPECT_EQ(g.find_or_null("m"), nullptr);
         }},
        {"components added to an object being destroyed", meddler("OnDestroy", "add"), destroy_m,
         [](test::Game& g) {
             expect_no_fault(g);
             EXPECT_EQ(g.find_or_null("m"), nullptr);
         }},
        {"components added while the parent goes dark wake with it, once", m_in_parent("OnDisable", "add"),
         [](test::Game& g) {
             engine::GameObject& parent = g.find("parent");
             parent.set_active(false);
             // A frame passes while the parent is dark. A counter enabled when it was added and
             // again on waking would show 2 enables in the check below, not 1.
             g.driver.step();
             parent.set_active(true);
         },
         [](test::Game& g) {
             expect_no_fault(g);
             const auto added = added_counters(g.find("m"));
             // A failed ASSERT returns from this lambda only, so the remaining cases still run.
             ASSERT_EQ(added.size(), std::size_t(Meddler::many));
             for (const Counter* c : added) {
                 EXPECT_EQ(c->enables, 1);
                 EXPECT_EQ(c->starts, 1);
             }
         }},
        {"components added by a creation handler are enabled once", meddler("Awake", "add"), nothing,
         [](test::Game& g) {
             expect_no_fault(g);
             for (const Counter* c : added_counters(g.find("m"))) {
                 EXPECT_EQ(c->enables, 1);
                 EXPECT_EQ(c->starts, 1);
             }
         }},
        {"objects created under a parent being destroyed", m_in_parent("OnDestroy", "create beside"),
         [](test::Game& g) { g.engine.destroy(g.find("parent")); },
         [](test::Game& g) {
             EXPECT_TRUE(fault_says(g, "cannot create \"made\" under \"parent\", which is destroyed"));
             // The refusal has to leave nothing behind: no live "made" object, however many of the
             // 64 calls were reached.
             EXPECT_EQ(live_named(g, "made"), 0u);
         }},
        {"an object created under a destroyed one", meddler("Update", "create under destroyed") + R"(, {"name": "other"})",
         nothing,
         [](test::Game& g) {
             EXPECT_TRUE(fault_says(g, "TestMeddler.Update: cannot create \"made\" under \"other\", which is destroyed"));
             EXPECT_EQ(live_named(g, "made"), 0u);
         }},
        {"an object moved under a destroyed one", meddler("Update", "move under destroyed") + R"(, {"name": "other"})",
         nothing,
         [](test::Game& g) {
             EXPECT_TRUE(fault_says(g, "cannot move \"m\" under \"other\", which is destroyed"));
             // The refused move leaves "m" where it was, at the top level with no parent.
             EXPECT_EQ(g.find("m").parent(), nullptr);
         }},
        {"a destroyed object moved under a live one", meddler("OnDestroy", "move self under keeper") + R"(, {"name": "keeper"})",
         destroy_m,
         [](test::Game& g) {
             EXPECT_TRUE(fault_says(g, "cannot re-parent \"m\", which is destroyed"));
             EXPECT_EQ(g.find("keeper").child_count(), 0u);
         }},
        {"an object destroyed again by its own disable handler", meddler("OnDisable", "destroy self"), destroy_m,
         [](test::Game& g) {
             expect_no_fault(g);
             EXPECT_EQ(g.find_or_null("m"), nullptr);
         }},
        {"a scene load asked for while the scene is replaced follows it", meddler("OnDestroy", "load"), load_scene_1,
         [](test::Game& g) {
             expect_no_fault(g);
             // The order shows that the load asked for during the change to scene 1 is neither
             // lost nor put ahead of it: 0, then 1, then 2.
             EXPECT_EQ(g.engine.events().lines(engine::EventKind::Scene), (std::vector<std::string>{"0", "1", "2"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what_happens);
        // A new game for each case keeps faults and events apart. "after" follows the case's
        // objects in scene 0, and scenes 1 and 2 add no objects, so whatever is found there was
        // made by a handler.
        test::Game game({{0, test::scene_with(c.scene + R"(, {"name": "after"})")},
                         {1, test::scene_with("")},
                         {2, test::scene_with("")}});
        game.load(0);
        // One frame before the drive, so that the objects are up and running when the handler is
        // set off.
        game.driver.step();
        c.drive(game);
        game.driver.step(2);
        c.check(game);
    }
}

// A press and its release in one frame: a script that the press handler
// adds has not started yet, so the release is not its to hear.
TEST(Lifecycle, PointerHandlersReachOnlyStartedComponents) {
    test::Game game({{0, test::scene_with(meddler("OnPress", "add"))}});
    game.load(0);
    game.driver.step();
    const engine::Vec3 on_m = game.centre_of("m");
    // Press and release are both given before the next step, so one frame handles the two.
    game.driver.press(on_m);
    game.driver.release();
    game.driver.step();
    const auto counters = added_counters(game.find("m"));
    ASSERT_FALSE(counters.empty());
    // Refers to the component itself, not to a place in the list. The tap below runs OnPress again
    // and adds 64 more, which may move the list but not this counter.
    const Counter& added = *counters.front();
    EXPECT_EQ(added.presses, 0);
    EXPECT_EQ(added.releases, 0);
    // The next frame starts the added counter, and from then on it hears a full tap.
    game.driver.step();
    EXPECT_EQ(added.starts, 1);
    game.tap(on_m);
    EXPECT_EQ(added.presses, 1);
    EXPECT_EQ(added.releases, 1);
}
