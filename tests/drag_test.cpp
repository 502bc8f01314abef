/*
 * Builds small scenes from JSON text, plays finger input on them and checks where held objects and
 * the guide arrow end up. A test loads scene 0 and steps once so that the start handlers run, then
 * gives a press, move or release to the driver and steps again before it looks, since scripts
 * react during a step. A script error does not end the run: it is collected in faults(), which the
 * tests compare with what they expect. The last test leaves dragging aside and covers a zone that
 * destroys what enters it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/script.hpp"
#include "game/input/drag.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// Followed positions are sums of a finger position and an offset, so they get this tolerance. The
// home is recorded and put back unchanged, so the tests compare it with == instead.
constexpr float near = 1e-4f;

void expect_near(const Vec3& got, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(got.x, expected.x, near) << what;
    EXPECT_NEAR(got.y, expected.y, near) << what;
    EXPECT_NEAR(got.z, expected.z, near) << what;
}

// The two names differ only in case. The checks read position, turn and scale from the parent
// "Arrow", while the Sprite sits on its child "arrow".
const char* const arrow_objects = R"(
    {"name": "Arrow", "position": [9, 9, 0], "children": [{"name": "arrow", "components": [{"type": "Sprite"}]}]})";

// One draggable box at `home` (its collider 1 x 1) with the given scripts,
// and the guide arrow parked at (9, 9).
std::string drag_scene(const std::string& name, const std::string& scripts, const Vec3& home = {1, 1, 0.3f}) {
    // std::to_string writes six decimals, so 0.3f becomes 0.300000, which reads back as the same
    // float. The exact comparisons with the home rely on that, and a home with finer digits would
    // not survive the trip.
    return test::scene_with(std::string(arrow_objects) + R"(, {"name": ")" + name + R"(", "position": [)" +
                            std::to_string(home.x) + ", " + std::to_string(home.y) + ", " + std::to_string(home.z) +
                            R"(], "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]})" + scripts + "]}");
}

struct DragScene {
    // The scripts text is pasted straight after the collider in the components array, so it has to
    // begin with a comma. An empty text would leave the box with its collider alone.
    explicit DragScene(const std::string& name, const std::string& scripts = R"(, {"type": "Drag"})")
        : game({{0, drag_scene(name, scripts)}}), name_(name) {
        game.load(0);
        game.driver.step();  // start handlers record the home
    }
    GameObject& object() const { return game.find(name_); }
    GameObject& arrow() const { return game.find("Arrow"); }

    test::Game game;

private:
    // Set after game, as members are initialized in the order they are declared. The constructor
    // therefore builds the scene from its parameter and not from this member.
    std::string name_;
};

// ----------------------------------------------------------------------------
// The shared core: grab offset, the plane z = 0, the snap home
// ----------------------------------------------------------------------------

TEST(DragCore, ObjectKeepsItsGrabOffsetInThePlaneZeroAndSnapsHomeOnRelease) {
    DragScene scene("Box");
    auto& driver = scene.game.driver;
    GameObject& box = scene.object();
    EXPECT_EQ(box.get<game::Drag>().POS, (Vec3{1, 1, 0.3f}));

    // The object's origin minus the finger gives the offset kept for this hold: (1, 1) - (1.25,
    // 0.75) = (-0.25, 0.25). The finger at (-2, 0.5) then puts the object at (-2.25, 0.75).
    driver.press({1.25f, 0.75f, 0});  // a quarter off the centre
    driver.step();
    expect_near(box.position(), {1, 1, 0.3f}, "the press does not move the object");

    driver.move({-2, 0.5f, 0});
    driver.step();
    expect_near(box.position(), {-2.25f, 0.75f, 0}, "follows with the offset, drawn at z = 0");
    driver.move({3, -2, 0});
    driver.step();
    expect_near(box.position(), {2.75f, -1.75f, 0}, "every frame while held");

    // Hidden by hand first, so that the visible cursor checked below can only be the work of the
    // release.
    scene.game.engine.set_cursor_visible(false);
    driver.release();
    driver.step();
    EXPECT_EQ(box.local_position(), (Vec3{1, 1, 0.3f})) << "home again, its z included";
    EXPECT_TRUE(scene.game.engine.input().cursor_visible());
    EXPECT_TRUE(scene.game.faults().empty());
}

TEST(DragCore, APressAndReleaseWithoutMovingReturnsHomeEvenFromElsewhere) {
    DragScene scene("Box");
    GameObject& box = scene.object();
    // The start handler has already recorded (1, 1, 0.3), so the release goes back there and not
    // to where this press found the object.
    box.set_local_position({2, -1, 0});  // moved by something else after the script started
    scene.game.tap(Vec3{2, -1, 0}, 0);
    EXPECT_EQ(box.local_position(), (Vec3{1, 1, 0.3f}));
}

TEST(DragCore, EachPressTakesANewOffset) {
    DragScene scene("Box");
    auto& driver = scene.game.driver;
    GameObject& box = scene.object();
    // This press leaves an offset of -0.4 in x, the next one +0.4. With the finger at 0 the object
    // must stand at 0.4; an offset kept from the first press would put it at -0.4.
    scene.game.tap(Vec3{1.4f, 1, 0}, 0.1);
    driver.press({0.6f, 1, 0});
    driver.step();
    driver.move({0, 0, 0});
    driver.step();
    expect_near(box.position(), {0.4f, 0, 0}, "offset of the second press");
}

TEST(DragCore, WithoutAMainCameraTheDragStopsAndTheObjectStays) {
    DragScene scene("Box");
    auto& driver = scene.game.driver;
    driver.press({1, 1, 0});
    driver.step();
    driver.move({-3, -2, 0});
    // Switched off after the press has taken its offset, so it is the drag handler of the next
    // step that finds no camera. It stops before it moves the object, and one step leaves exactly
    // one fault.
    scene.game.find("Main Camera").set_active(false);
    driver.step();
    expect_near(scene.object().position(), {1, 1, 0.3f}, "not moved");
    ASSERT_EQ(scene.game.faults().size(), 1u);
    EXPECT_EQ(scene.game.faults()[0], "Drag.OnMouseDrag: the scene has no main camera");
}

TEST(DragCore, EventsFireAtTheEndOfEachHandlerOnlyForSubscribedListeners) {
    DragScene scene("Box");
    auto& driver = scene.game.driver;
    auto& drag = scene.object().get<game::Drag>();
    std::vector<std::string> heard;
    const auto down = drag.subscribe(game::DragEvent::Down, [&] { heard.push_back("down"); });
    const auto move = drag.subscribe(game::DragEvent::Move, [&] { heard.push_back("move"); });
    // No id is kept for this listener, so it stays subscribed to the end and shows below that
    // removing the other two leaves it alone.
    drag.subscribe(game::DragEvent::Up, [&] {
        // By the time the release event fires the object is already home.
        heard.push_back(scene.object().local_position() == Vec3{1, 1, 0.3f} ? "up at home" : "up elsewhere");
    });

    driver.press({1, 1, 0});
    driver.step();
    driver.move({0, 0, 0});
    // Two frames with a single finger movement give two Move events: the event follows the frames
    // of the hold, not changes of position. The press frame gives Down alone and the release frame
    // Up alone.
    driver.step(2);
    driver.release();
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "move", "move", "up at home"}));

    drag.unsubscribe(game::DragEvent::Down, down);
    drag.unsubscribe(game::DragEvent::Move, move);
    heard.clear();
    scene.game.tap(Vec3{1, 1, 0}, 0.05);
    EXPECT_EQ(heard, std::vector<std::string>{"up at home"});
}

// ----------------------------------------------------------------------------
// A drag script attached while its object is already held
// ----------------------------------------------------------------------------

// Attaches a Drag to its own object when the object is pressed, as a sprite
// button's press message does.
class AttachOnPress : public engine::Script {
public:
    // The scene text refers to the script by this name, so it must match the "type" used in the
    // test below.
    static constexpr const char* class_name = "TestAttachDragOnPress";
    static void reflect(engine::ClassBuilder<AttachOnPress>&) {}
    void on_press() override { game_object().add<game::Drag>(); }
};

// The constructor of this namespace-scope object runs before the tests start, so the type is
// already in the global registry when a scene that names it is loaded.
struct Registered {
    Registered() { engine::Registry::global().add<AttachOnPress>(); }
} registered;

TEST(DragJoiningAPress, OriginJumpsUnderTheFingerAndReturnsHomeOnRelease) {
    DragScene scene("Box", R"(, {"type": "TestAttachDragOnPress"})");
    auto& driver = scene.game.driver;
    GameObject& box = scene.object();
    int downs = 0;

    driver.press({1.3f, 0.8f, 0});
    // This step delivers the press to the box, which adds the Drag during it. The Drag can be
    // fetched and subscribed to only afterwards, and it has had no press handler call in which to
    // take an offset.
    driver.step();
    auto& drag = box.get<game::Drag>();
    drag.subscribe(game::DragEvent::Down, [&] { ++downs; });
    driver.step();
    expect_near(box.position(), {1.3f, 0.8f, 0}, "no offset: the origin is under the finger");
    driver.move({-1, 2, 0});
    driver.step();
    expect_near(box.position(), {-1, 2, 0}, "follows exactly");
    // The home has to be recorded before the first drag frame moves the box. Recorded later, it
    // would be (1.3, 0.8, 0) and the release would leave the box under the finger.
    EXPECT_EQ(drag.POS, (Vec3{1, 1, 0.3f})) << "the home is where it was before the drag moved it";

    driver.release();
    driver.step();
    EXPECT_EQ(box.local_position(), (Vec3{1, 1, 0.3f}));
    EXPECT_EQ(downs, 0) << "the press had begun before the script came";
}

// ----------------------------------------------------------------------------
// Guide-arrow steps that depend on the object's name
// ----------------------------------------------------------------------------

struct ArrowCase {
    // The component type to attach. The same object name can give different arrow steps under
    // different scripts: "Spoon" moves the arrow under DragScene3 but not under Drag.
    const char* script;
    const char* name;
    Vec3 held_at;  // where the arrow stands while the object is held
    // Turns are degrees about z, and a size is one scale applied to all three axes.
    float held_turn;
    float held_size;
    Vec3 released_at;
    float released_turn;
    float released_size;
};

// Plays one row in a fresh scene, so no arrow place carries over from the row before. The press
// lands on the box's centre and the finger does not move, which leaves the arrow's two changes to
// the press and the release alone.
void check_arrow_steps(const ArrowCase& c) {
    DragScene scene(c.name, std::string(R"(, {"type": ")") + c.script + R"("})");
    auto& driver = scene.game.driver;
    const std::string what = std::string(c.script) + " on \"" + c.name + "\"";
    driver.press({1, 1, 0});
    driver.step();
    expect_near(scene.arrow().local_position(), c.held_at, what + ", arrow while held");
    EXPECT_FLOAT_EQ(scene.arrow().rotation().z, c.held_turn) << what;
    EXPECT_EQ(scene.arrow().local_scale(), (Vec3{c.held_size, c.held_size, c.held_size})) << what;
    driver.release();
    driver.step();
    expect_near(scene.arrow().local_position(), c.released_at, what + ", arrow after release");
    EXPECT_FLOAT_EQ(scene.arrow().rotation().z, c.released_turn) << what;
    EXPECT_EQ(scene.arrow().local_scale(), (Vec3{c.released_size, c.released_size, c.released_size})) << what;
    EXPECT_EQ(scene.object().local_position(), (Vec3{1, 1, 0.3f})) << what << " returns home";
    EXPECT_TRUE(scene.game.faults().empty()) << what;
}

TEST(DragArrowSteps, PressPointsAtTheTargetAndReleasePointsBack) {
    // The arrow's scale at (0.12, 1.03), a place it takes in two rows: while Baowl is held and
    // after OvenBaowl is released. The neighbouring steps must set the scale back to 1, or the
    // arrow would stay small.
    const float oven = 0.5434315f;
    const ArrowCase cases[] = {
        {"Drag", "mixBaowl", {-0.6f, 1.02f, 0}, 0, 1, {3.57f, 0.55f, 0}, 0, 1},
        {"Drag", "Baowl", {0.12f, 1.03f, 0}, 0, oven, {-4.06f, -0.2f, 0}, 0, 1},
        // Held, the arrow's tip sits just above the cake's outline on the worktop.
        {"Drag", "OvenBaowl", {4.13f, 0.45f, 0}, 0, 1, {0.12f, 1.03f, 0}, 0, oven},
        {"Drag", "KnifeBtn", {-0.27f, 1.16f, 0}, 0, 1, {3.44f, -0.1f, 0}, 0, 1},
        // Held, the arrow points at the pan from its left, clear of the spoon.
        {"DragScene3", "Spoon", {-3.9f, -0.25f, 0}, 90, 1, {-4.16f, -0.37f, 0}, 5.7f, 1},
        // Names match exactly; anything else leaves the arrow where it is.
        {"Drag", "Spoon", {9, 9, 0}, 0, 1, {9, 9, 0}, 0, 1},
        {"Drag", "baowl", {9, 9, 0}, 0, 1, {9, 9, 0}, 0, 1},
        {"DragScene3", "Lighter", {9, 9, 0}, 0, 1, {9, 9, 0}, 0, 1},
    };
    for (const ArrowCase& c : cases) check_arrow_steps(c);
}

TEST(DragArrowSteps, AMissingArrowStopsTheHandlerAfterTheObjectMoved) {
    // Built without drag_scene, which would add the arrow. KnifeBtn is a name with arrow steps, so
    // both the press and the release look for an arrow that is not there.
    test::Game game({{0, test::scene_with(R"({"name": "KnifeBtn", "position": [1, 1, 0],
        "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "Drag"}]})")}});
    game.load(0);
    game.driver.step();
    int ups = 0;
    game.find("KnifeBtn").get<game::Drag>().subscribe(game::DragEvent::Up, [&] { ++ups; });
    game.driver.press({1, 1, 0});
    game.driver.step();
    game.driver.move({-1, -1, 0});
    game.driver.step();
    game.driver.release();
    game.driver.step();
    EXPECT_EQ(game.find("KnifeBtn").local_position(), (Vec3{1, 1, 0})) << "snapped home before the arrow step";
    EXPECT_EQ(ups, 0) << "the event after the failing step does not fire";
    // Two faults for three kinds of handler: the drag frame in between has no arrow step and
    // reports nothing. The failed press does not keep the release handler from running.
    EXPECT_EQ(game.faults(), (std::vector<std::string>{"Drag.OnMouseDown: no active object named \"Arrow\"",
                                                       "Drag.OnMouseUp: no active object named \"Arrow\""}));
}

// ----------------------------------------------------------------------------
// The generic 2D contact zone
// ----------------------------------------------------------------------------

TEST(CollisionScript, DestroysWhatever2DColliderEntersAndIgnores3DOnes) {
    // Bin carries a trigger of each kind at the same place, so the Cup really does enter a trigger
    // on this object, and the script must still react to the 2D one alone.
    test::Game game({{0, test::scene_with(R"(
        {"name": "Bin", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
            {"type": "BoxCollider", "size": [1, 1, 4], "isTrigger": true}, {"type": "CollisionScript"}]},
        {"name": "Sticker", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
        {"name": "Cup", "position": [-3, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})")}});
    game.load(0);
    game.driver.step();
    game.find("Cup").set_position({0, 0, 0});
    game.driver.step(2);
    EXPECT_TRUE(game.log_lines().empty()) << "a 3D entry is not the 2D zone's";
    EXPECT_NE(game.find_or_null("Cup"), nullptr);

    // The half widths add up to 0.5 + 0.25 = 0.75, so with its centre at 0.6 the Sticker overlaps
    // the Bin by 0.15 without being centred in it.
    game.find("Sticker").set_position({0.6f, 0, 0});
    game.driver.step(2);
    // The zone logs its own name first, then the name of what came in, and the object is gone
    // within the same two steps.
    EXPECT_EQ(game.log_lines(), (std::vector<std::string>{"Trigger Bin", "Trigger Sticker"}));
    EXPECT_EQ(game.find_or_null("Sticker"), nullptr);
    EXPECT_TRUE(game.faults().empty());
}

}  // namespace
