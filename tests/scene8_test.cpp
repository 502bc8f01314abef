/*
 * Plays scene 8 with simulated presses, glides and lifts, then checks what shows, where it stands
 * and what was logged. Tests build a Stage, bring in the menus with open_menus, pick decorations
 * with choose and work the leveler with rub; the checks read object state, the event record and
 * the fault list. Times matter throughout, because slides, the arrow's delay and the celebration
 * run on the driver's clock. The last tests edit a JSON copy of the scene file and either play it
 * or expect the loader to refuse it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/scene_loader.hpp"
#include "game/input/drag.hpp"
#include "game/input/scroll_from_item.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene8/drag_scene8.hpp"
#include "game/stages/scene8/scene8.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// Tolerance for coordinates that come out of float arithmetic. Places that are set outright, such
// as a menu at rest at -4, are compared exactly instead.
constexpr float near = 1e-4f;

using Spot = test::ArrowPlace;
// The stage never turns the arrow: it keeps the turn the scene gives it.
constexpr float turn = 5.7f;
// Where the scene placed the arrow (pointing at the leveler), and the spots the stage points it at.
const Spot at_leveler{2.48f, 0.32f, turn};
// This spot and the next share their x and differ in y alone, so a check that mixed up the two
// pieces would be caught by the height.
const Spot at_strap_piece{-2.35f, -1.06f, turn};
const Spot at_matt_piece{-2.35f, 0.25f, turn};
const Spot over_cake{0.19f, 1.31f, turn};

// The menus in the order of their numbers, and the button that brings each in.
const char* const menus[] = {"SofaMenu", "StrapMenu", "MattMenu", "BuntyMenu", "DonutMenu"};
// Index 0 belongs to menu 1, in step with the array above. The spelling has to match the scene's
// object names letter for letter, since objects are looked up by these strings.
const char* const menu_buttons[] = {"SofaBtn", "StarpSelection", "MattSelection", "ButnySlection", "DonutSelection"};

// A finger on the cake, under the arrow's tip: where a child takes a piece.
const Vec3 on_the_cake{0.3f, -0.2f, 0};
// Above the two pieces, left of the cake: the way there meets no zone.
const Vec3 beside_the_cake{-2.2f, 1, 0};

// Scene 8 once its loading overlay has gone, leaving for a bare scene 9.
// Nobody has tapped the first menu button yet in this run of the app.
struct Stage : test::StageFixture {
    // isSelected is static, so it outlives a Stage and would carry a tap from one test into the
    // next within the same process. Both constructors clear it, which makes the tests independent
    // of their order.
    Stage() : StageFixture(8, 9) { game::Scene8::isSelected = false; }
    // The stage from a changed copy of its scene file.
    explicit Stage(const nlohmann::json& scene) : StageFixture(8, 9, scene.dump()) { game::Scene8::isSelected = false; }

    // Gives read access to the controller's own lists, so that tests can take counts and limits
    // from the loaded scene instead of repeating them.
    const game::Scene8& controller() const { return game.find("Scene8").get<game::Scene8>(); }

    // Looks for the Drag script itself. This is a separate condition from the button being
    // enabled, and the tests check both for the two pieces.
    bool has_drag(const std::string& name) const { return scripts_on<game::Drag>(name) > 0; }
    // The x of a menu tells its state: -6 is out of view, -4 is in view, and anything between
    // means it is sliding.
    float menu_x(const char* menu) const { return object(menu)->local_position().x; }
    float arrow_alpha() const { return alpha("arrow"); }

    // What a button of the scene sends, at once.
    void send(const std::string& method, int number) { game.engine.send_message(game.find("Scene8"), method, number); }

    // The name is needed only for the press. After that the finger is moved by position, so this
    // also works for a piece that is destroyed on the way, as the two pieces are when they reach
    // the cake.
    void drag(const std::string& name, const Vec3& to) {
        press(name);
        glide_to(to);
        lift();
        driver().run_for(0.4);
    }

    // --- the steps of the stage ---
    void open_menus() {
        // The tap lets 0.4 s pass by itself, so this helper returns about 1.5 s after the touch.
        // By then the first menu has come to rest, but the arrow, due at 3 s, is still hidden.
        tap("SofaBtn");
        driver().run_for(1.1);
    }
    // Both numbers count from 1 and menu must be 1 to 5, because it indexes two arrays without a
    // check. The wait between the taps lets the menu finish sliding, so that the item is at rest
    // when it is tapped. For example, choose(4, 1) taps ButnySlection and then BuntyItem1.
    void choose(int menu, int item) {
        tap(menu_buttons[menu - 1]);
        driver().run_for(1.1);
        static const char* const prefixes[] = {"SofaItem", "StrapItem", "MattItem", "BuntyItem", "DonutItem"};
        tap(prefixes[menu - 1] + std::to_string(item));
    }
    // Scrolls the panel by its grip on the right, below the items' reach,
    // as far up as it goes, and lets go.
    void scroll_to_the_top(const std::string& panel) {
        // Pressing here takes hold of the panel directly and not of an item button, so the scroll
        // follows the finger from the first movement.
        const Vec3 grip{-3.8f, -1.5f, 0};
        press_at(grip);
        // The finger goes one unit further than the limit to make sure the stop is reached.
        // value() throws if the panel has no scrollTop, so call this only for a panel that
        // scrolls.
        glide_to(grip + Vec3{0, object(panel)->get<game::DragScene8>().scrollTop.value() + 1, 0}, 2);
        lift();
    }
    // Holds the leveler with its blade on the cake for the given number of drag calls.
    void rub(int drag_calls) {
        // Frames at the end of the glide may already count as steps on the cake, so drag_calls is
        // a lower bound. Tests that need an exact count of steps move the finger straight onto the
        // cake instead.
        press("leveler");
        glide_to(on_the_cake + Vec3{-0.1f, -0.4f, 0}, 0.2);
        driver().step(drag_calls);
        lift();
    }
};

// A scrolling panel as the scene sets it up: the number of its menu and its limit.
struct PanelInScene {
    // Counts from 1, like the numbers that the menu buttons send.
    int menu;
    std::string panel;
    float top;
};

// Finds the panels by looking at the direct children of each menu for a DragScene8 with a limit
// set, so a panel added to the scene is covered without a change here. The result holds copies of
// names and numbers and no pointers, which lets a caller pass a temporary Stage and keep the list
// after it is gone.
std::vector<PanelInScene> panels_in(const Stage& s) {
    std::vector<PanelInScene> panels;
    const auto& menus_in_order = s.controller().selectionMenue;
    for (std::size_t i = 0; i < menus_in_order.size(); ++i)
        for (const GameObject* child : menus_in_order[i]->children())
            if (const auto* drag = child->try_get<game::DragScene8>(); drag && drag->scrollTop)
                panels.push_back({static_cast<int>(i + 1), child->name(), *drag->scrollTop});
    return panels;
}

// ----------------------------------------------------------------------------
// Copies of the scene file, changed as a designer changes it
// ----------------------------------------------------------------------------

using nlohmann::json;

// Reads the file anew on each call, so an edit made for one case can't reach the next. If the file
// can't be opened, the parser sees empty input and throws.
json scene_file() {
    std::ifstream in(std::string(CHOCO_ASSETS) + "/scenes/scene8.json");
    return json::parse(in);
}

// Searches depth first and returns the first object with the name, or null. The pointer leads into
// the document itself, so edits through it change the scene; it stops being valid when an array
// that holds the object grows or shrinks.
json* find_named(json& objects, const std::string& name) {
    for (json& o : objects) {
        // The non-const operator[] adds a null entry for a key that is absent. That is harmless
        // for a name, which the objects carry, but it is why the children are asked for with
        // contains first: otherwise the search would write empty children into leaf objects.
        if (o["name"] == name) return &o;
        if (o.contains("children"))
            if (json* found = find_named(o["children"], name)) return found;
    }
    return nullptr;
}

// Throws instead of returning null, so a renamed object stops the test with its name and an edit
// can't silently go nowhere.
json& named(json& scene, const std::string& name) {
    json* found = find_named(scene["objects"], name);
    if (!found) throw std::runtime_error("no object " + name + " in the scene file");
    return *found;
}

// Returns the first component of the type, by reference, so that assignments through it land in
// the scene.
json& component(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error(object["name"].get<std::string>() + " has no " + type);
}

// Turning a flag off leaves out that one part of the change, which gives the loader a scene that
// is wrong in a single known way.
struct NinthDonut {
    bool taller_board = true;
    bool higher_limit = true;
};

// One more donut as the assets README says to add it, with the eighth's
// pictures: the donut on the cake, its button under the last one on the
// panel, a board taller by one row, a limit higher by one row.
void add_ninth_donut(json& scene, NinthDonut how = {}) {
    // This has to be a copy and not a reference: the original must keep its name, and pushing into
    // an array may move the elements already there.
    json donut = named(scene, "Donut8");
    donut["name"] = "Donut9";
    named(scene, "Toppings")["children"].push_back(donut);
    // The place in this list is the donut's number. The entry goes at the end, after eight others,
    // so it answers to the 9 that the new button sends.
    component(named(scene, "Scene8"), "Scene8")["donuts"].push_back("Toppings/Donut9");

    // Kept as a reference for the rest of the function. That holds because the only array that
    // grows from here on is the panel's own list of children, which doesn't move the panel itself.
    json& panel = named(scene, "Dount");
    // The distance between two neighbouring buttons. The upper one is subtracted from first
    // because y grows upwards, so the result is positive.
    const float row = named(scene, "DonutItem7")["position"][1].get<float>() -
                      named(scene, "DonutItem8")["position"][1].get<float>();
    json button = named(scene, "DonutItem8");
    button["name"] = "DonutItem9";
    button["position"][1] = button["position"][1].get<float>() - row;
    // Must equal the position in the controller's donuts list, counted from 1. The loader compares
    // the two and refuses a button that disagrees.
    component(button, "SpriteButton")["ObjectNumber"] = 9;
    panel["children"].push_back(button);

    if (how.taller_board) {
        json& board = component(panel, "Sprite");
        // The pivot is a fraction of the height measured from the bottom, so height times pivot is
        // the part of the board beneath its origin. This has to be worked out before the size is
        // overwritten.
        const float height = board["size"][1], below_origin = height * board["pivot"][1].get<float>();
        board["size"][1] = height + row;
        // Puts the whole extra row below the origin and leaves the top edge where it was. With
        // height 4, pivot 0.5 and a row of 1, the part below grows from 2 to 3 and the pivot
        // becomes 3 / 5 = 0.6; the part above stays 5 * 0.4 = 2.
        board["pivot"][1] = (below_origin + row) / (height + row);
        json& touch = component(panel, "BoxCollider");
        touch["size"][1] = touch["size"][1].get<float>() + row;
        // A collider grows evenly about its centre, so the centre moves down by half a row to hold
        // the top edge. A box of height 4 centred at 0 reaches from 2 to -2; at height 5 and
        // centre -0.5 it reaches from 2 to -3.
        touch["center"][1] = touch["center"][1].get<float>() - row / 2;
    }
    if (how.higher_limit) {
        json& drag = component(panel, "DragScene8");
        // The new button sits one row lower, so the panel must be able to travel one row further
        // up to bring it into view.
        drag["scrollTop"] = drag["scrollTop"].get<float>() + row;
    }
}

}  // namespace

// ----------------------------------------------------------------------------
// The start and the first menu button
// ----------------------------------------------------------------------------

TEST(DecorationStage, StartsWithOnlyTheFirstMenuButtonAndTheDoneButtonToPress) {
    Stage s;
    EXPECT_TRUE(s.button_enabled("SofaBtn"));
    EXPECT_TRUE(s.button_enabled("DoneBtn"));
    // Bars and scaleing are not menu buttons but the two pieces to drag; they are locked by the
    // same rule until the first tap.
    for (const char* b : {"StarpSelection", "MattSelection", "ButnySlection", "DonutSelection", "Bars", "scaleing"})
        EXPECT_FALSE(s.button_enabled(b)) << b;
    EXPECT_FALSE(s.has_drag("Bars"));
    EXPECT_FALSE(s.has_drag("scaleing"));
    for (const char* hidden : {"MattZone", "StrapZone", "StencilOnCake", "BarsOnCake"}) EXPECT_FALSE(s.active(hidden)) << hidden;
    for (const char* menu : menus) EXPECT_EQ(s.menu_x(menu), -6) << menu << " is out of view";
    EXPECT_EQ(s.arrow_alpha(), 0);
    EXPECT_FALSE(game::Scene8::isSelected);
    s.driver().run_for(1);
    // Google Test evaluates the streamed message only when the check fails, so front() is never
    // called on an empty list. The same pattern ends most tests.
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(DecorationStage, FirstMenuButtonUnlocksTheMenusAndPiecesAndShowsTheArrowThreeSecondsLater) {
    Stage s;
    s.tap("SofaBtn");
    // The tap has let 0.4 s go by when it returns; taking that off gives the moment of the touch,
    // from which the arrow's three seconds are counted.
    const double tapped = s.now() - 0.4;
    EXPECT_TRUE(game::Scene8::isSelected);
    for (const char* b : {"StarpSelection", "MattSelection", "ButnySlection", "DonutSelection", "Bars", "scaleing"})
        EXPECT_TRUE(s.button_enabled(b)) << b;
    EXPECT_TRUE(s.has_drag("Bars"));
    EXPECT_TRUE(s.has_drag("scaleing"));

    s.driver().run_for(1.2);
    EXPECT_EQ(s.menu_x("SofaMenu"), -4) << "the icing menu slid in";
    for (const char* menu : {"StrapMenu", "MattMenu", "BuntyMenu", "DonutMenu"}) EXPECT_EQ(s.menu_x(menu), -6) << menu;

    // Looks at both sides of the delay: 2.9 s after the tap the arrow must still be hidden, and
    // 0.3 s later, at 3.2 s, it must be there.
    s.run_until_time(tapped + 2.9, 3);
    EXPECT_EQ(s.arrow_alpha(), 0) << "not yet";
    s.driver().run_for(0.3);
    EXPECT_EQ(s.arrow_alpha(), 1);
    s.expect_arrow(at_leveler, "shown where the scene placed it");
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(DecorationStage, FirstMenuButtonTappedAgainAfterTheLevelerWasUsedShowsTheArrowAtTheLevelerNotOverTheCake) {
    Stage s;
    s.open_menus();
    // Together with the 1.5 s of open_menus this passes the three seconds, so the arrow is already
    // showing when the leveler is picked up.
    s.driver().run_for(2.1);
    s.rub(400);  // before any icing is chosen: the arrow went over the cake, then hid
    s.driver().run_for(0.5);
    s.tap("SofaBtn");
    // With the 0.4 s of the tap this makes 3.6 s, enough for the delay that the second tap starts
    // over.
    s.driver().run_for(3.2);
    EXPECT_EQ(s.arrow_alpha(), 1);
    s.expect_arrow(at_leveler, "the first menu button tapped again");
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// The times leave a narrow window. The arrow is due 3 s after the first tap, while the celebration
// begun at 1.5 s ends at 3.5 s. The look at 3.3 s therefore comes after the arrow would have shown
// and before scene 9 replaces the stage, which the assertion on the scene index confirms.
TEST(DecorationStage, TheDoneButtonTappedBeforeTheArrowShowsKeepsTheArrowAwayFromTheCelebration) {
    Stage s;
    s.tap("SofaBtn");
    const double tapped = s.now() - 0.4;
    s.run_until_time(tapped + 1.5, 2);
    s.tap("DoneBtn");
    s.run_until_time(tapped + 3.3, 2);
    ASSERT_EQ(s.game.engine.scene_index(), 8) << "still celebrating";
    EXPECT_FALSE(test::guide_arrow_visible(s.game.engine));
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(DecorationStage, FirstMenuButtonTappedAgainAfterBothPiecesAreOnTheCakeStillSlidesTheMenus) {
    Stage s;
    s.open_menus();
    // Both pieces are destroyed when they reach the cake. The first menu button unlocks those same
    // pieces, so a second tap has to cope with objects that no longer exist and still go on to the
    // menus.
    s.drag("Bars", on_the_cake);
    s.drag("scaleing", on_the_cake);
    ASSERT_EQ(s.object("Bars"), nullptr);
    ASSERT_EQ(s.object("scaleing"), nullptr);
    // Another menu must be in view first; otherwise SofaMenu would already be at -4 and the tap
    // would prove nothing.
    s.choose(4, 1);
    ASSERT_EQ(s.menu_x("BuntyMenu"), -4);

    s.tap("SofaBtn");
    s.driver().run_for(1.2);
    EXPECT_EQ(s.menu_x("SofaMenu"), -4);
    EXPECT_EQ(s.menu_x("BuntyMenu"), -6);
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// The menus
// ----------------------------------------------------------------------------

TEST(DecorationStageMenus, EveryMenuButtonSlidesAllMenusOutAndItsOwnBackIn) {
    Stage s;
    s.open_menus();
    for (int number = 1; number <= 5; ++number) {
        const std::string which = menus[number - 1];
        // Sent straight to the controller, so the clock starts with the message and not 0.4 s into
        // a tap. The looks then fall at 0.31 s, with all menus out, at 0.61 s, with the chosen one
        // part of the way in, and at 1.46 s, with it at rest.
        s.send("selectionBox", number);
        s.driver().run_for(0.31);
        for (const char* menu : menus) EXPECT_EQ(s.menu_x(menu), -6) << menu << " out, before " << which << " comes in";
        s.driver().run_for(0.3);
        EXPECT_GT(s.menu_x(menus[number - 1]), -6) << which << " on its way in";
        EXPECT_LT(s.menu_x(menus[number - 1]), -4) << which << " on its way in";
        s.driver().run_for(0.85);
        for (int other = 1; other <= 5; ++other)
            EXPECT_EQ(s.menu_x(menus[other - 1]), other == number ? -4 : -6) << menus[other - 1] << " after " << which;
    }
}

TEST(DecorationStageMenus, SwitchingMenusQuicklyLeavesOnlyTheLastOneInView) {
    Stage s;
    s.open_menus();
    // Each tap comes while the menu of the tap before still waits to slide in.
    s.game.tap("StarpSelection");
    // Uses the game's tap and not the fixture's, which would let 0.4 s pass and give the earlier
    // menu time to start coming in.
    s.game.tap("MattSelection");
    s.game.tap("ButnySlection");
    s.driver().run_for(2);
    for (const char* menu : menus) EXPECT_EQ(s.menu_x(menu), std::string(menu) == "BuntyMenu" ? -4 : -6) << menu;
}

TEST(DecorationStageMenus, APanelStaysWhereItWasScrolledAndNeverGoesPastItsBounds) {
    const std::vector<PanelInScene> panels = panels_in(Stage{});
    // Without this the loop below would pass with nothing tested if no panel had a limit.
    ASSERT_FALSE(panels.empty());
    for (const PanelInScene& c : panels) {
        Stage s;
        s.open_menus();
        s.tap(menu_buttons[c.menu - 1]);
        s.driver().run_for(1.1);
        GameObject& panel = *s.object(c.panel);
        // The grip on the panel's right, below the items' reach.
        const Vec3 grip{-3.8f, -1.5f, 0};

        s.press_at(grip);
        s.glide_to(grip + Vec3{0, 0.5f, 0}, 0.3);
        s.lift();
        // The panel moves by as much as the finger did. A scroll that starts on an item loses the
        // slop first, but this grip isn't on one.
        EXPECT_NEAR(panel.position().y, 0.5f, near) << c.panel;
        EXPECT_EQ(s.logged("1111"), 1u) << c.panel;
        s.driver().run_for(0.5);
        EXPECT_NEAR(panel.position().y, 0.5f, near) << c.panel << " stays scrolled when let go";

        s.press_at(grip);
        // Pulls the finger sideways as well and well beyond the limit, to show that x is held and
        // y stays in range. The panel keeps the last place that was within its bounds, which can
        // be a little short of the limit; hence the margin of 0.05 at this end and at the bottom.
        s.glide_to(grip + Vec3{-1.5f, c.top + 1.5f, 0}, 2);
        EXPECT_LE(panel.position().y, c.top) << c.panel;
        EXPECT_GT(panel.position().y, c.top - 0.05f) << c.panel << " stopped at its last place in the range";
        EXPECT_EQ(panel.position().x, -4) << c.panel << " x is held";
        s.glide_to(grip + Vec3{0, -4, 0}, 2);
        EXPECT_GE(panel.position().y, 0) << c.panel;
        EXPECT_LT(panel.position().y, 0.05f) << c.panel;
        s.lift();
        EXPECT_EQ(panel.position().z, 0) << c.panel;

        // Scrolled while its menu slides back in after a switch, it keeps
        // its place in the menu and comes to rest in view with it.
        const GameObject& menu = *panel.parent();
        // Switches to some other menu: menu 1 goes to the second button, the rest go to the first.
        s.tap(menu_buttons[c.menu == 1 ? 1 : 0]);
        s.game.tap(menu_buttons[c.menu - 1]);
        // The menu travels from -6 to -4, so -5.5 is a quarter of the way in: plainly moving, with
        // enough of the slide left to scroll during it.
        ASSERT_TRUE(s.driver().run_until([&] { return menu.local_position().x > -5.5f; }, 1)) << c.panel;
        // The same grip as before, now measured from the panel because the panel is moving: -3.8
        // is 0.2 to the right of -4.
        const Vec3 grip_there = panel.position() + Vec3{0.2f, -1.5f, 0};
        s.press_at(grip_there);
        int frames_off = 0;
        s.glide_to(grip_there + Vec3{0, 0.5f, 0}, 0.5, [&] {
            // A local x of 0 is the panel's place within its menu. Checking it on each frame shows
            // that the drag changes the height alone and lets the parent carry the panel sideways.
            if (panel.local_position().x != 0) ++frames_off;
            return false;
        });
        EXPECT_EQ(frames_off, 0) << c.panel << " left its place in its sliding menu";
        EXPECT_GT(panel.position().y, 0.2f) << c.panel << " scrolled";
        s.lift();
        s.driver().run_for(1.2);
        EXPECT_EQ(menu.local_position().x, -4) << c.panel;
        EXPECT_EQ(panel.position().x, -4) << c.panel << " in view with its menu";
        EXPECT_TRUE(s.game.faults().empty()) << c.panel << ": " << s.game.faults().front();
    }
}

TEST(DecorationStageMenus, AFingerThatMovesAlongTheMenuFromAnItemScrollsAndOneThatStaysStillPicks) {
    struct Case {
        int menu;
        const char* panel;
        const char* item;   // the button the finger lands on
        const char* shown;  // what picking it puts on the cake
        float move;         // how far the finger moves up before it lifts
        bool picks;
        float scrolled;     // the panel's y afterwards: the move less the still part
    };
    // The distance a finger may stray and still count as keeping still. It is read from the class
    // so that the expected scrolls follow if it changes; the cases need it to lie between 0.1,
    // which still picks, and 0.8, which scrolls.
    const float slop = game::ScrollFromItem::slop;
    const Case cases[] = {
        {1, "SofaSelection", "SofaItem4", "Sofa4", 0, true, 0},
        {1, "SofaSelection", "SofaItem4", "Sofa4", 0.1f, true, 0},
        {1, "SofaSelection", "SofaItem4", "Sofa4", 0.8f, false, 0.8f - slop},
        {1, "SofaSelection", "SofaItem4", "Sofa4", 2.5f, false, 0.8799999f},  // held at its top stop
        {4, "BuntySelection", "BuntyItem5", "Bunty5", 1.2f, false, 1.2f - slop},
        {5, "Dount", "DonutItem6", "Donut6", 1.5f, false, 1.5f - slop},
        {5, "Dount", "DonutItem6", "Donut6", -0.8f, false, 0},  // down, onto the bottom stop
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.item) + " moved " + std::to_string(c.move);
        Stage s;
        s.open_menus();
        s.tap(menu_buttons[c.menu - 1]);
        s.driver().run_for(1.1);
        // Taken before the press, because the item rides on the panel and its position changes
        // during the scroll.
        const Vec3 landing = s.object(c.item)->position();
        GameObject& panel = *s.object(c.panel);

        s.press(c.item);
        s.glide_to(landing + Vec3{0, c.move, 0}, 0.4);
        s.lift();
        s.driver().run_for(0.5);

        EXPECT_EQ(s.active(c.shown), c.picks) << name;
        // Within the last frame's step of the finger.
        EXPECT_LE(panel.position().y, c.scrolled + near) << name;
        // The panel may lag behind the finger by a frame's movement but must not run ahead of it,
        // so the lower bound is loose and the upper one tight.
        EXPECT_GE(panel.position().y, c.scrolled - 0.1f) << name;
        EXPECT_EQ(panel.position().x, -4) << name;
        EXPECT_EQ(s.object(c.item)->local_scale(), (Vec3{1, 1, 1})) << name << " the item is back at its size";
        EXPECT_TRUE(s.game.faults().empty()) << name << ": " << s.game.faults().front();

        // The item under the finger after the scroll picks with a still tap.
        s.tap(c.item);
        EXPECT_TRUE(s.active(c.shown)) << name << " tapped afterwards";
    }
}

// ----------------------------------------------------------------------------
// Choosing items
// ----------------------------------------------------------------------------

TEST(DecorationStageItems, AChosenItemShowsOnTheCakeAloneAndStaysOnItWhenAnotherIsChosen) {
    struct Case {
        int menu;
        const char* item;
        const char* method;
    };
    const Case cases[] = {{1, "Sofa", "sofaMattSelect"},
                          {2, "Strap", "strapSelect"},
                          {3, "Matt", "mattSelect"},
                          {4, "Bunty", "buntySelect"},
                          {5, "Donut", "donutSelect"}};
    for (const Case& c : cases) {
        Stage s;
        s.open_menus();
        const std::string second = std::string(c.item) + "2", third = std::string(c.item) + "3";
        // Read before the item is chosen. Choosing hangs it under another parent, and the world
        // position has to come out the same although the local one may change.
        const Vec3 where = s.object(second)->position();
        s.choose(c.menu, 2);
        EXPECT_TRUE(s.active(second)) << second;
        EXPECT_EQ(s.object(second)->parent(), s.object("trey")) << second << " hangs on the cake";
        EXPECT_EQ(s.object(second)->position(), where) << second << " keeps its place on screen";
        s.tap(std::string(c.item) + "Item2");
        EXPECT_TRUE(s.active(second)) << second << " chosen twice";

        // The menu is still in view from the first choice, so the item can be tapped without going
        // through its menu button again.
        s.tap(std::string(c.item) + "Item3");
        EXPECT_FALSE(s.active(second)) << second;
        EXPECT_TRUE(s.active(third)) << third;
        EXPECT_EQ(s.object(second)->parent(), s.object("trey")) << second << " stays a child of the cake";
        EXPECT_EQ(s.object(third)->parent(), s.object("trey")) << third;
        EXPECT_FALSE(s.active(std::string(c.item) + "1")) << c.item << "1 was never chosen";
        EXPECT_TRUE(s.game.faults().empty()) << c.item << ": " << s.game.faults().front();
    }
}

TEST(DecorationStageItems, ARibbonOrASugarSheetShowsTheArrowAtItsPiece) {
    struct Case {
        int menu;
        Spot arrow;
    };
    for (const Case& c : {Case{2, at_strap_piece}, Case{3, at_matt_piece}}) {
        Stage s;
        s.open_menus();  // the arrow is still hidden
        s.choose(c.menu, 1);
        EXPECT_EQ(s.arrow_alpha(), 1) << "menu " << c.menu;
        s.expect_arrow(c.arrow, "menu " + std::to_string(c.menu));
    }
}

TEST(DecorationStageItems, ANumberOutsideAListIsLoggedAndChangesNothing) {
    Stage s;
    s.open_menus();
    // Sets up a state that a wrong call would disturb: a ribbon that isn't the first on the cake,
    // and its menu in view.
    s.choose(2, 2);
    // One past the end of each list, as the scene file sets them, and numbers below 1.
    const game::Scene8& lists = s.controller();
    // Numbers start at 1, so size is the last one that is valid and size + 1 the first that isn't.
    const auto past = [](const auto& list) { return static_cast<int>(list.size()) + 1; };
    // firstBtn hands its number on to selectionBox, so its error carries that name. It gets a
    // number one higher than the earlier selectionBox call, for example 7 after 6 with five menus;
    // with the same number the older log line would satisfy the check.
    const struct {
        const char* method;
        int number;
    } calls[] = {{"selectionBox", 0},
                 {"selectionBox", past(lists.selectionMenue)},
                 {"strapSelect", past(lists.straps)},
                 {"sofaMattSelect", -1},
                 {"mattSelect", 0},
                 {"buntySelect", past(lists.bunties)},
                 {"donutSelect", past(lists.donuts)},
                 {"firstBtn", past(lists.selectionMenue) + 1}};
    for (const auto& call : calls) {
        s.send(call.method, call.number);
        s.driver().run_for(1.5);
        const std::string line = "error: Scene8." + std::string(call.method == std::string("firstBtn") ? "selectionBox"
                                                                                                     : call.method) +
                                 ": " + std::to_string(call.number) + " is not between 1";
        const auto log = s.game.log_lines();
        // rfind with position 0 matches only at the start of the line, so the wording after the
        // number is left open.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; }))
            << call.method << " " << call.number;
        EXPECT_TRUE(s.active("Strap2")) << call.method << " " << call.number;
        EXPECT_EQ(s.menu_x("StrapMenu"), -4) << call.method << " " << call.number;
    }
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// The two pieces and their zones
// ----------------------------------------------------------------------------

struct PieceCase {
    // The same number that choose takes, so a case can pick its own decoration.
    int menu;             // the menu of the decoration the piece presses
    const char* piece;
    const char* zone;
    const char* on_cake;  // the picture of the piece laid on the cake
    const char* item;     // the decorations of the menu, whose second look is "<item><n>Pattern"
    Spot arrow_at_piece;
    Vec3 lifted_to;       // where the laid piece goes after the leveler
};
// Builds the name of the second look; item 3 of the Matt menu gives Matt3Pattern.
std::string pattern(const PieceCase& c, int item) { return c.item + std::to_string(item) + "Pattern"; }

const PieceCase piece_cases[] = {
    {3, "scaleing", "MattZone", "StencilOnCake", "Matt", at_matt_piece, {-2.3347f, -1.347952f, 0}},
    {2, "Bars", "StrapZone", "BarsOnCake", "Strap", at_strap_piece, {-2.14f, -2.48f, 0}},
};

TEST(DecorationStagePieces, APieceDroppedOnTheCakeIsLaidThereAndTheLevelerBringsOutThePattern) {
    for (const PieceCase& c : piece_cases) {
        Stage s;
        s.open_menus();
        s.choose(c.menu, 1);

        s.press(c.piece);
        EXPECT_TRUE(s.active(c.zone)) << c.piece;
        s.expect_arrow(over_cake, std::string(c.piece) + " held");
        // The piece is taken as soon as it meets its zone, with the finger still down. The later
        // lift therefore has no piece to release, and so nothing closes the zone.
        s.glide_to(on_the_cake);
        EXPECT_EQ(s.object(c.piece), nullptr) << c.piece << " consumed while held";
        EXPECT_TRUE(s.active(c.on_cake)) << c.piece;
        s.expect_arrow(at_leveler, std::string(c.piece) + " on the cake");
        s.lift();
        s.driver().run_for(0.5);
        EXPECT_TRUE(s.active(c.zone)) << c.piece << ": no release came, the zone stays open";
        s.expect_arrow(at_leveler, std::string(c.piece) + " let go");

        const Vec3 laid = s.object(c.on_cake)->position();
        s.press("leveler");
        s.expect_arrow(over_cake, "leveler held");
        s.glide_to(on_the_cake, 0.3);
        EXPECT_TRUE(s.active(pattern(c, 1))) << pattern(c, 1);
        // The moment the leveler first touched the zone. The laid piece's wait and movement are
        // timed from here and not from the press, since the glide takes time too.
        const double entered = s.first(engine::EventKind::Log, "Trigger leveler")->time;
        s.lift();
        EXPECT_EQ(s.object("leveler")->local_position(), (Vec3{2.65f, -1.75f, 0.2f})) << "the leveler went home";
        // Three looks along the way: at 0.95 s the piece hasn't moved, at 1.5 s it is between its
        // two places, and by 2.1 s it has arrived.
        s.run_until_time(entered + 0.95, 2);
        EXPECT_EQ(s.object(c.on_cake)->position(), laid) << c.on_cake << " waits a second";
        s.run_until_time(entered + 1.5, 2);
        const Vec3 halfway = s.object(c.on_cake)->position();
        EXPECT_LT(halfway.x, laid.x) << c.on_cake << " on its way";
        EXPECT_GT(halfway.x, c.lifted_to.x) << c.on_cake << " on its way";
        s.driver().run_for(0.6);
        EXPECT_NEAR(s.object(c.on_cake)->position().x, c.lifted_to.x, near) << c.on_cake;
        EXPECT_NEAR(s.object(c.on_cake)->position().y, c.lifted_to.y, near) << c.on_cake;

        // Another choice of the same menu needs only the leveler now.
        s.choose(c.menu, 3);
        s.expect_arrow(at_leveler, std::string(c.piece) + " already on the cake, another item chosen");
        s.rub(3);
        EXPECT_TRUE(s.active(pattern(c, 3))) << "the zone stays open for the new choice";
        EXPECT_TRUE(s.game.faults().empty()) << c.piece << ": " << s.game.faults().front();
    }
}

TEST(DecorationStagePieces, APieceLetGoBesideTheCakeGoesHomeAndClosesItsZone) {
    for (const PieceCase& c : piece_cases) {
        Stage s;
        s.open_menus();
        s.choose(c.menu, 1);
        // Read while the piece lies untouched, so that the return is compared with where this
        // scene put it and not with a fixed number.
        const Vec3 home = s.object(c.piece)->local_position();
        s.drag(c.piece, beside_the_cake);
        EXPECT_EQ(s.object(c.piece)->local_position(), home) << c.piece;
        EXPECT_FALSE(s.active(c.zone)) << c.piece;
        s.expect_arrow(c.arrow_at_piece, std::string(c.piece) + " let go beside the cake");

        // An item has been chosen, so the closed zone is the only thing that keeps the pattern
        // from showing.
        s.rub(5);
        EXPECT_FALSE(s.active(pattern(c, 1))) << "the closed zone ignores the leveler";
        EXPECT_FALSE(s.active(c.on_cake));
        EXPECT_TRUE(s.game.faults().empty()) << c.piece << ": " << s.game.faults().front();
    }
}

TEST(DecorationStagePieces, TheLevelerOverAPieceLaidBeforeAnyChoiceRevealsNothingAndLogsNoFault) {
    Stage s;
    s.open_menus();
    s.drag("Bars", on_the_cake);
    s.drag("scaleing", on_the_cake);
    s.rub(5);
    // Long enough for the one second wait and the movement after it, so the bars have reached
    // their final place when they are checked.
    s.driver().run_for(2.5);
    EXPECT_FALSE(s.active("Strap1Pattern")) << "no ribbon was chosen, so none shows";
    EXPECT_FALSE(s.active("Matt1Pattern"));
    EXPECT_NEAR(s.object("BarsOnCake")->position().x, -2.14f, near) << "the bars are still lifted off";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// Leveling
// ----------------------------------------------------------------------------

TEST(DecorationStageLeveling, DoesNothingBeforeTheFirstMenuButton) {
    Stage s;
    // Thirty steps would take about 0.3 off the alpha of the old top if they counted, so an alpha
    // of exactly 1 shows that none did.
    s.rub(30);
    EXPECT_EQ(s.alpha("CakeTop"), 1);
    EXPECT_EQ(s.alpha("CakeTopSmooth"), 0);
    EXPECT_TRUE(s.active("InvisibleCake"));
    EXPECT_EQ(s.logged("workimg"), 0u);
    EXPECT_EQ(s.logged("12345s"), 1u) << "the leveler went home";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(DecorationStageLeveling, WorksAtOnceWhenTheStageIsPlayedAgainInTheSameRunOfTheApp) {
    Stage s;
    s.tap("SofaBtn");
    // Loads the scene again within the same Stage. Building a new Stage would clear isSelected,
    // and the point here is that the flag survives the load while the scene's objects start
    // afresh.
    s.game.load(8);  // as after a replay from the final screen
    s.driver().run_until([&] { return !s.active("Loading"); }, 3);
    ASSERT_FALSE(s.button_enabled("StarpSelection")) << "a fresh scene";
    s.rub(5);
    EXPECT_GE(s.logged("working....1"), 5u);
    // Each step takes 0.01, so five steps leave about 0.95; 0.96 allows for rounding.
    EXPECT_LT(s.alpha("CakeTop"), 0.96f);
}

TEST(DecorationStageLeveling, CrossFadesTheIcingIn101StepsAndThenHidesTheArrowOnEveryStep) {
    struct Case {
        const char* what;
        // Any other value is the number of the icing to choose before leveling.
        int sofa;  // 0: the bare cake's own top, as the scene starts
        const char* fading;
        const char* rising;
    };
    for (const Case& c : {Case{"bare cake", 0, "CakeTop", "CakeTopSmooth"}, Case{"icing 4", 4, "Sofa4", "Sofa4Smooth"}}) {
        Stage s;
        s.open_menus();
        if (c.sofa) s.tap("SofaItem" + std::to_string(c.sofa));
        // Brings the time since the first tap past three seconds, so the arrow is visible and its
        // hiding can be seen.
        s.driver().run_for(3);
        ASSERT_EQ(s.arrow_alpha(), 1) << c.what;

        s.press("leveler");
        // Jumps to the cake without a glide, so no step happens before the count begins.
        s.driver().move(on_the_cake);  // every drag call from now on is a step on the cake
        std::size_t crumbs_gone_at = 0;
        // The fade goes on until alpha is below 0, not just at it: a hundred steps of 0.01 bring
        // it from 1 to about 0, and the 101st takes it under. The limit of 120 frames ends the
        // loop if the fade never gets there.
        for (int frame = 0; frame < 120 && s.alpha(c.fading) >= 0; ++frame) {
            s.driver().step();
            if (!crumbs_gone_at && !s.active("InvisibleCake")) crumbs_gone_at = s.logged("working....1");
        }
        const std::size_t steps = s.logged("working....1");
        EXPECT_EQ(steps, 101u) << c.what;
        EXPECT_EQ(crumbs_gone_at, 1u) << c.what << ": InvisibleCake goes with the first step";
        EXPECT_NEAR(s.alpha(c.rising), 1.01f, 1e-4f) << c.what << ": never clamped";
        EXPECT_EQ(s.arrow_alpha(), 1) << c.what;
        // The alpha is now negative, so this drag call no longer fades or logs a step; it hides
        // the arrow instead.
        s.driver().step();
        EXPECT_EQ(s.arrow_alpha(), 0) << c.what << ": the next step hides the arrow";
        EXPECT_EQ(s.logged("working....1"), steps) << c.what;
        // Gives the controller a reason to bring the arrow back between two steps. That it is gone
        // again after the next one shows that the hiding repeats and isn't done just once.
        s.game.engine.send_message(s.game.find("Scene8"), "ArrowMove");
        s.driver().step();
        EXPECT_EQ(s.arrow_alpha(), 0) << c.what << ": and every step after";
        s.lift();
        EXPECT_TRUE(s.game.faults().empty()) << c.what << ": " << s.game.faults().front();
    }
}

// ----------------------------------------------------------------------------
// Done
// ----------------------------------------------------------------------------

TEST(DecorationStageDone, DoneTwiceWithinTwoSecondsCarriesTheCakeIntoSceneNineOnce) {
    Stage s;
    s.open_menus();
    s.choose(5, 2);
    s.tap("DoneBtn");
    // The sparkles mark the moment the first tap took effect, and the change of scene is measured
    // from them.
    const double first = s.first(engine::EventKind::Particles, "EndPar")->time;
    EXPECT_NE(s.first(engine::EventKind::Sound, "EndSound"), nullptr);
    s.driver().run_for(0.5);
    s.tap("DoneBtn");
    ASSERT_TRUE(s.driver().run_until([&] { return s.game.engine.scene_index() == 9; }, 2));
    // A second tap that started the two seconds over would bring scene 9 about 0.9 s later.
    // run_until would still accept that, but this comparison would not.
    EXPECT_NEAR(s.first(engine::EventKind::Scene, "9")->time - first, 2, 0.02);
    // Goes on past the time when a second change of scene would come, so the count below can catch
    // it.
    s.driver().run_for(3);
    EXPECT_EQ(s.count(engine::EventKind::Scene, "9"), 1u);

    // The cake is carried over from the stage, so a second load could leave two of them. Destroyed
    // objects may still be in the engine's list and are passed over.
    std::size_t cakes = 0;
    for (const auto& o : s.game.engine.objects())
        if (o->name() == "trey" && !o->destroyed()) ++cakes;
    EXPECT_EQ(cakes, 1u);
    EXPECT_TRUE(s.active("Donut2")) << "the chosen donuts came along";
    EXPECT_EQ(s.object("Donut1"), nullptr) << "what was never chosen stayed behind";
    EXPECT_EQ(s.object("leveler"), nullptr);
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// Three quick taps on the done button celebrate once: after the first the
// button is off, with no more button sounds, sparkles or celebration sound.
TEST(DecorationStageDone, QuickTapsOnTheDoneButtonCelebrateOnce) {
    Stage s;
    s.open_menus();
    // The taps come 0.2 s apart, all well inside the two seconds before the scene changes.
    for (int tap = 0; tap < 3; ++tap) {
        s.game.tap("DoneBtn");
        s.driver().run_for(0.2);
    }
    EXPECT_FALSE(s.button_enabled("DoneBtn"));
    EXPECT_EQ(s.count(engine::EventKind::Particles, "EndPar"), 1u);
    EXPECT_EQ(s.count(engine::EventKind::Sound, "EndSound"), 1u);
    EXPECT_EQ(s.game.sounds_of("DoneBtn"), 2u) << "one tap's down and pressed sounds";
    ASSERT_TRUE(s.driver().run_until([&] { return s.game.engine.scene_index() == 9; }, 2));
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(DecorationStageDone, APlayAsAChildPlaysItLogsNoFaultAndCarriesACakeWithNothingThatActs) {
    Stage s;
    // Plays the whole stage through, so the cake looked up next is the one that was carried along.
    EXPECT_TRUE(s.autoplay_leads_on());

    GameObject& cake = s.game.find("trey");
    // Gathers names instead of a count, so that a failure prints which object still carries which
    // script or collider.
    std::vector<std::string> actors;
    std::vector<GameObject*> below{&cake};
    // Walks the cake and everything beneath it with a stack of its own; the order of visits
    // doesn't matter, since the list is expected to be empty.
    while (!below.empty()) {
        GameObject* o = below.back();
        below.pop_back();
        for (const auto& c : o->components())
            if (!c->destroyed() && (c->class_info().is_script || dynamic_cast<engine::Collider*>(c.get())))
                actors.push_back(o->name() + ": " + c->type_name());
        for (GameObject* child : o->children()) below.push_back(child);
    }
    EXPECT_EQ(actors, std::vector<std::string>{}) << "only pictures ride on the cake";
    // One item of each menu shows on the cake, pressed or smoothed where it has a second look.
    for (const std::string kind : {"Sofa", "Strap", "Matt", "Bunty", "Donut"}) {
        std::vector<std::string> shown;
        // Only direct children count. An active second look such as Strap1Pattern starts with the
        // same word, and the count comes to one because it doesn't hang directly on the cake.
        for (GameObject* item : cake.children())
            if (item->name().starts_with(kind) && item->is_live()) shown.push_back(item->name());
        // Stops the test here on any other count, since the lines below read shown[0].
        ASSERT_EQ(shown.size(), 1u) << kind;
        if (kind == "Strap" || kind == "Matt") {
            EXPECT_TRUE(s.active(shown[0] + "Pattern")) << shown[0];
        }
        if (kind == "Sofa") {
            // Smoothing ends only when the alpha has gone below 0, so a negative value shows that
            // the icing was leveled to the end.
            EXPECT_LT(s.alpha(shown[0]), 0) << shown[0] << " was smoothed";
        }
    }
}

// ----------------------------------------------------------------------------
// The menus as scene data
// ----------------------------------------------------------------------------

TEST(DecorationStageSceneData, ANinthDonutAddedToTheSceneFileScrollsIntoViewAndGoesOnTheCake) {
    json scene = scene_file();
    add_ninth_donut(scene);
    Stage s(scene);
    s.open_menus();
    s.tap("DonutSelection");
    s.driver().run_for(1.1);
    // At rest the ninth button lies too low, so the panel has to be scrolled before the button can
    // be measured and tapped.
    s.scroll_to_the_top("Dount");
    const Vec3 ninth = s.game.centre_of("DonutItem9");
    // The button's lower edge lies 0.45 under its centre and has to stay above -3, the bottom of
    // the view.
    EXPECT_GT(ninth.y - 0.45f, -3) << "the ninth button is whole in view";

    s.tap("DonutItem9");
    EXPECT_TRUE(s.active("Donut9"));
    EXPECT_EQ(s.object("Donut9")->parent(), s.object("trey"));
    // Picking an old donut must hide the new one, which shows that the ninth joined the same list
    // and isn't merely drawn on the cake.
    s.tap("DonutItem8");
    EXPECT_FALSE(s.active("Donut9")) << "the new donut takes turns with the others";
    EXPECT_TRUE(s.active("Donut8"));
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(DecorationStageSceneData, AMenuThatDoesNotAddUpIsRejectedAtLoadWithWhatToMend) {
    struct Case {
        const char* change;
        std::function<void(json&)> edit;
        std::string where;  // the end of the JSON pointer the error names
        std::string what;
    };
    // Each case changes one thing. JSON arrays count from 0 while the buttons count from 1, so
    // erase(7) removes the eighth entry: seven donuts remain and DonutItem8 asks for one too many.
    // The numbers in the messages come from the scene file, so changing the panels there means
    // changing them here.
    const Case cases[] = {
        {"a button numbered out of its place",
         [](json& scene) { component(named(scene, "DonutItem3"), "SpriteButton")["ObjectNumber"] = 4; },
         "/ObjectNumber", "DonutItem3 calls donutSelect with 4 but is the 3rd button that calls it, so its number is 3"},
        {"an item left out of the controller's list",
         [](json& scene) { component(named(scene, "Scene8"), "Scene8")["donuts"].erase(7); },
         "/ObjectNumber", "DonutItem8 calls donutSelect with 8, outside the 7 of donuts"},
        {"an item without a button",
         [](json& scene) { named(scene, "Dount")["children"].erase(7); },
         "/donuts", "donuts has 8 items but 7 buttons call donutSelect"},
        {"a menu button for a menu that is not there",
         [](json& scene) { component(named(scene, "DonutSelection"), "SpriteButton")["ObjectNumber"] = 6; },
         "/ObjectNumber", "DonutSelection calls selectionBox with 6, outside the 5 of selectionMenue"},
        {"a ninth donut on the old board",
         [](json& scene) { add_ninth_donut(scene, {.taller_board = false, .higher_limit = false}); },
         "/size", "DonutItem9 reaches below Dount's board: the board needs to be 0.9 taller at the bottom"},
        {"a ninth donut under the old limit",
         [](json& scene) { add_ninth_donut(scene, {.taller_board = true, .higher_limit = false}); },
         "/scrollTop", "scrollTop 2.67 must be from 3.5 (DonutItem9 whole in view) to 3.8"},
        {"a limit that scrolls the board away",
         [](json& scene) { component(named(scene, "SofaSelection"), "DragScene8")["scrollTop"] = 1.2; },
         "/scrollTop", "scrollTop 1.2 must be from 0.6 (SofaItem6 whole in view) to 0.9"},
        {"a limit below the rest place",
         [](json& scene) { component(named(scene, "BuntySelection"), "DragScene8")["scrollTop"] = -1; },
         "/scrollTop", "scrollTop must be a number of 0 or more"},
    };
    test::Game game;
    for (const Case& c : cases) {
        // A fresh copy for each case, so the edits don't add up.
        json scene = scene_file();
        c.edit(scene);
        try {
            engine::load_scene_text(game.engine, scene.dump(), "scene8.json");
            // Reached only if the loader accepted the broken scene. It records the failure without
            // ending the test, so the remaining cases still run.
            ADD_FAILURE() << c.change << ": loaded";
        } catch (const engine::SceneError& e) {
            const std::string message = e.what();
            // Looks for the end of the pointer followed by the advice, so the path in front of it
            // may change without breaking the test.
            EXPECT_NE(message.find(c.where + ": " + c.what), std::string::npos) << c.change << "\n" << message;
        }
    }
}
