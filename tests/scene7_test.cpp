#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/animation.hpp"
#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/input/drag.hpp"
#include "game/input/not_ready.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene7/drag_scene7.hpp"
#include "game/stages/scene7/scene7.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

using engine::Vec3;

constexpr float near = 1e-4f;

using Spot = test::ArrowPlace;
// The stage never turns the arrow: it points straight down.
constexpr float turn = 0;
const Spot at_knife_icon{3.44f, -0.1f, turn};
const Spot on_the_cake{-0.27f, 1.16f, turn};
const Spot at_knife_beside_cake{-3.1f, -0.07f, turn};
const Spot at_shelf_stack{-1.96f, 1.25f, turn};
const Spot over_the_stand{0.76f, 1.14f, turn};
const Spot at_cream_knife_blade{-3.01f, -0.36f, turn};
const Spot at_cream_knife_handle{-2.56f, 0.36f, turn};
const Spot at_side_pieces{3.63f, -0.32f, turn};
const Spot parked{20, -1.08f, turn};

// The guide arrow's tip lies this far below the point it is placed at.
constexpr float arrow_tip_below = 1.248f;
// Where a child drops the knife icon and the pieces: under the arrow's tip.
const Vec3 knife_icon_drop{-0.5f, 0, 0};
const Vec3 piece_drop{1, 0.1f, 0};
// Points for the cream knife's origin: over the first layer only, and over the
// second layer only (the two rectangles overlap between them).
const Vec3 over_first_layer{1, -1.35f, 0};
const Vec3 over_second_layer_only{1, -0.95f, 0};
// On the wall, far from every drop zone: to the left of the cake, and above
// the knife icon and the side pieces on the right.
const Vec3 on_the_wall{-3.5f, 1.8f, 0};
const Vec3 on_the_wall_right{4.3f, 1.5f, 0};

// The offset of a punch along one axis at progress p of its run.
float punch(float amount, float p) {
    return amount * std::pow(2.0f, -10 * p) * std::sin(2 * 3.14159265f * p / 0.3f);
}

// Scene 7 as the player gets it once its loading overlay has gone (unless
// asked otherwise), with a bare scene 8 to leave for.
struct Stage : test::StageFixture {
    explicit Stage(bool past_the_overlay = true) : StageFixture(7, 8, past_the_overlay) {}

    Vec3 position(const std::string& name) const { return object(name)->position(); }
    const engine::Sprite& sprite(const std::string& name) const { return object(name)->get<engine::Sprite>(); }
    int cuts() const { return game.find("Scene7").get<game::Scene7>().btnCount; }

    void expect_at(const std::string& name, float x, float y, const std::string& when) const {
        EXPECT_NEAR(position(name).x, x, near) << name << ", " << when;
        EXPECT_NEAR(position(name).y, y, near) << name << ", " << when;
    }

    // --- the steps of the stage, each done the way it succeeds ---
    void bring_knife() {
        press("KnifeBtn");
        glide_to(knife_icon_drop, 0.5, [&] { return active("Knife"); });
        lift();
    }
    // Presses the knife and returns once its press message has run, at the
    // end of that frame; the finger is then lifted.
    void cut() {
        const int before = cuts();
        driver().press(game.centre_of("Knife"));
        driver().run_until([&] { return cuts() != before; }, 0.5);
        driver().release();
    }
    void cut_the_cake() {
        bring_knife();
        cut();
        driver().run_for(2.1);
        cut();
        driver().run_for(4.6);
        cut();
    }
    // Cut, and on until the top layer can be dragged.
    void take_apart() {
        cut_the_cake();
        driver().run_until([&] { return scripts_on<game::Drag>("CakePeice2") == 1; }, 9);
        driver().step();
    }
    void place(const std::string& piece) {
        press(piece);
        glide_to(piece_drop, 0.5, [&] { return object(piece) == nullptr; });
        lift();
        driver().run_for(0.3);
    }
    // Holds the cream knife with its origin exactly under the finger (the
    // drag script joins the running press) and brings it to `where`.
    void take_cream_knife_to(const Vec3& where) {
        const std::size_t scripts = scripts_on<game::DragScene7>("Creamknife");
        press("Creamknife");
        driver().run_until([&] { return scripts_on<game::DragScene7>("Creamknife") > scripts; }, 0.5);
        driver().step();
        move_to(where);
    }
    bool opaque(const std::string& layer) const { return engine::approx_equal(sprite(layer).tint, {1, 1, 1, 1}); }
    // Spreads the layer's cream until it is just opaque, then puts the knife
    // down off the cake.
    void spread_cream(const std::string& layer, const Vec3& over) {
        take_cream_knife_to(over);
        driver().run_until([&] { return opaque(layer); }, 5);
        move_to(on_the_wall);
        driver().step();
        lift();
        driver().run_for(0.3);
    }
    // The first pieces placed in their order, each cream spread in its turn.
    void build_up(std::size_t pieces) {
        const char* const order[] = {"CakePeice2", "CakePeice1", "CakePeice", "CakesidePiece1", "CakesidePiece"};
        for (std::size_t i = 0; i < pieces; ++i) {
            place(order[i]);
            if (i == 0) spread_cream("cream1", over_first_layer);
            if (i == 1) spread_cream("cream2", over_second_layer_only);
        }
    }
};

}  // namespace

// ----------------------------------------------------------------------------
// The start
// ----------------------------------------------------------------------------

TEST(CuttingStage, StartsWithOnlyTheKnifeIconToDrag) {
    Stage s;
    EXPECT_EQ(s.cuts(), 0);
    EXPECT_EQ(s.scripts_on<game::Drag>("KnifeBtn"), 1u);
    for (const char* hidden : {"Knife", "CakeTop", "PieceZone1", "PieceZone2", "PieceZone3", "SidePieceZone",
                               "PlacedLayer1", "PlacedLayer2", "PlacedLayer3", "PlacedSide1", "PlacedSide2"})
        EXPECT_FALSE(s.active(hidden)) << hidden;
    EXPECT_TRUE(s.active("KnifeZone"));
    EXPECT_TRUE(s.active("Cake"));
    for (const char* b : {"CakePeice2", "CakePeice1", "CakePeice", "CakesidePiece1", "CakesidePiece", "Creamknife"}) {
        EXPECT_FALSE(s.button_enabled(b)) << b;
        EXPECT_EQ(s.scripts_on<game::Drag>(b), 0u) << b;
    }
    for (const char* layer : {"cream1", "cream2"}) {
        EXPECT_FALSE(s.sprite(layer).enabled()) << layer;
        EXPECT_EQ(s.alpha(layer), 0) << layer;
    }
    EXPECT_EQ(s.alpha("cream"), 1);
    EXPECT_FALSE(s.object("Knife")->get<engine::Animation>().enabled());
    s.expect_arrow(at_knife_icon, "at the start");
    EXPECT_GT(s.position("NxtBtn").x, 5.33f + 0.6f) << "out of view";
    EXPECT_EQ(s.game.log_lines(), std::vector<std::string>{"InterstitialCalled"});
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// ----------------------------------------------------------------------------
// The knife icon and the knife
// ----------------------------------------------------------------------------

TEST(CuttingStageKnife, TheKnifeIconDroppedOnTheCakeBringsUpTheKnifeUnderTheArrow) {
    Stage s;
    const Vec3 home = s.object("KnifeBtn")->local_position();
    s.press("KnifeBtn");
    s.expect_arrow(on_the_cake, "icon held");
    s.glide_to(on_the_wall_right, 0.4);
    s.lift();
    EXPECT_EQ(s.object("KnifeBtn")->local_position(), home) << "let go away from the cake: back home";
    s.expect_arrow(at_knife_icon, "icon let go");
    EXPECT_FALSE(s.active("Knife"));

    s.press("KnifeBtn");
    s.glide_to(knife_icon_drop, 0.5, [&] { return s.active("Knife"); });
    EXPECT_EQ(s.object("KnifeBtn"), nullptr) << "taken while held";
    EXPECT_TRUE(s.logged_in_order({"Trigger KnifeZone", "Trigger KnifeBtn"}));
    EXPECT_EQ(s.game.sounds_of("Knife"), 1u) << "the knife rings as it shows";
    s.lift();
    s.driver().run_for(0.5);
    s.expect_arrow(on_the_cake, "the icon got no release: the arrow stays on the knife");
    // A finger on the arrow's tip presses the knife: the icon's zone beside it covers none of it.
    s.game.tap(Vec3{on_the_cake.x, on_the_cake.y - arrow_tip_below, 0});
    s.driver().run_for(0.1);
    EXPECT_EQ(s.cuts(), 1);
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// At the start, and again when the icon is let go anywhere but the cake, the
// arrow's tip lies inside the knife icon's touch area: a finger put on the
// tip picks the icon up.
TEST(CuttingStageKnife, TheArrowsTipPointsIntoTheKnifeIconsTouchArea) {
    Stage s;
    const auto tip = [&] {
        const Vec3 arrow = s.game.find("Arrow").local_position();
        return Vec3{arrow.x, arrow.y - arrow_tip_below, 0};
    };
    const auto inside_the_icon = [&](const Vec3& point) {
        const engine::Bounds b = s.object("KnifeBtn")->get<engine::Collider>().world_bounds();
        const float margin = 0.05f;  // a fingertip's width inside, not on the edge
        return point.x > b.min.x + margin && point.x < b.max.x - margin && point.y > b.min.y + margin &&
               point.y < b.max.y - margin;
    };
    const Vec3 home = s.position("KnifeBtn");
    EXPECT_TRUE(inside_the_icon(tip())) << "at the start: tip at " << tip().x << ", " << tip().y;

    s.press_at(tip());
    s.glide_to(on_the_wall_right, 0.3);
    EXPECT_NE(s.position("KnifeBtn"), home) << "the icon follows the finger from the tip";
    s.lift();
    EXPECT_EQ(s.position("KnifeBtn"), home);
    s.expect_arrow(at_knife_icon, "icon let go on the wall");
    EXPECT_TRUE(inside_the_icon(tip())) << "let go: tip at " << tip().x << ", " << tip().y;
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(CuttingStageKnife, ThreePressesCutWithTheirTweensAndAFourthDoesNothing) {
    Stage s;
    s.bring_knife();
    const Vec3 rest = s.position("Knife");
    const int fps = 60;

    // First cut: the knife icon's zone goes, and the knife jolts down and
    // springs back over 2 s.
    s.cut();
    ASSERT_EQ(s.cuts(), 1);
    EXPECT_EQ(s.object("KnifeZone"), nullptr);
    for (int frame = 1; frame <= 2 * fps; ++frame) {
        s.driver().step();
        if (frame == 6 || frame == 18 || frame == 60) {
            const float p = static_cast<float>(frame) / (2 * fps);
            s.expect_at("Knife", rest.x, rest.y + punch(-3.18f, p), "first cut, frame " + std::to_string(frame));
        }
    }
    s.expect_at("Knife", rest.x, rest.y, "first cut over");

    // Second cut: a linear turn for 1 s, then the move, then 2.5 s after the
    // press a jolt along the knife's own y, which now lies along the world's x.
    s.cut();
    ASSERT_EQ(s.cuts(), 2);
    s.expect_arrow(at_knife_beside_cake, "second cut");
    s.driver().step(fps / 2);
    EXPECT_NEAR(s.object("Knife")->rotation().x, 95, 2);
    EXPECT_NEAR(s.object("Knife")->rotation().z, 45, 1);
    s.driver().step(fps / 2 - 2);
    s.expect_at("Knife", rest.x, rest.y, "the move waits for the turn");
    s.driver().step(2);
    EXPECT_EQ(s.object("Knife")->rotation(), (Vec3{190, 0, 90}));
    s.driver().step(fps / 2);
    EXPECT_NEAR(s.position("Knife").x, (rest.x - 2.88f) / 2, 0.05f) << "halfway, linear";
    s.driver().step(fps / 2 + 2);
    s.expect_at("Knife", -2.88f, -1.46f, "moved");
    s.driver().step(fps / 2 - 4);
    s.expect_at("Knife", -2.88f, -1.46f, "no jolt before 2.5 s");
    float furthest = -2.88f;
    for (int frame = 0; frame < 2 * fps + 4; ++frame) {
        s.driver().step();
        furthest = std::max(furthest, s.position("Knife").x);
        EXPECT_NEAR(s.position("Knife").y, -1.46f, near) << "the jolt runs along x only";
    }
    EXPECT_GT(furthest, 2.5f) << "it slices right through the cake";
    s.expect_at("Knife", -2.88f, -1.46f, "second cut over");

    // Third cut, pressed where the arrow's tip shows the turned knife: the
    // other turn, the move, the arrow hidden, the sawing after 3 s and the
    // cake taken apart after 4.5 s.
    s.driver().press({at_knife_beside_cake.x, at_knife_beside_cake.y - arrow_tip_below, 0});
    s.driver().run_until([&] { return s.cuts() == 3; }, 0.5);
    s.driver().release();
    const double third = s.now();
    ASSERT_EQ(s.cuts(), 3);
    EXPECT_EQ(s.alpha("arrow"), 0);
    s.driver().run_for(2.05);
    EXPECT_EQ(s.object("Knife")->rotation(), (Vec3{190, 0, -90}));
    s.expect_at("Knife", 2.28f, -1.72f, "third cut");

    s.cut();  // a fourth press
    EXPECT_EQ(s.cuts(), 3);
    EXPECT_EQ(s.game.engine.tweens().count(*s.object("Knife")), 0u) << "no new tween";
    s.driver().run_until([&] { return s.now() >= third + 2.95; }, 1);
    EXPECT_FALSE(s.object("Knife")->get<engine::Animation>().enabled());
    s.driver().run_until([&] { return s.now() >= third + 3.02; }, 1);
    EXPECT_TRUE(s.object("Knife")->get<engine::Animation>().is_playing());
    s.driver().run_until([&] { return s.now() >= third + 4.45; }, 2);
    EXPECT_TRUE(s.active("Cake"));
    s.driver().run_until([&] { return s.now() >= third + 4.52; }, 1);
    EXPECT_FALSE(s.active("Cake"));
    EXPECT_EQ(s.object("Knife"), nullptr);
    EXPECT_TRUE(s.active("CakeTop"));
    EXPECT_EQ(s.count(engine::EventKind::Sound, "CakeTop"), 1u) << "only one coming apart";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// A third press that comes while the second cut still plays must not be
// undone by the second cut's jolt, which springs back to where it started.
TEST(CuttingStageKnife, QuickPressesStillLeaveTheKnifeWhereTheThirdCutPutsIt) {
    struct Case {
        double first_to_second, second_to_third;
    };
    const Case cases[] = {{0.5, 0.5}, {0.5, 1.0}, {2.1, 1.2}, {2.1, 2.0}, {2.1, 3.0}, {1.0, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "presses " << c.first_to_second << " s and " << c.second_to_third << " s apart");
        Stage s;
        s.bring_knife();
        s.cut();
        s.driver().run_for(c.first_to_second);
        s.cut();
        s.driver().run_for(c.second_to_third);
        s.cut();
        ASSERT_EQ(s.cuts(), 3);
        const double third = s.now();
        s.driver().run_until([&] { return s.now() >= third + 2.05; }, 3);
        s.expect_at("Knife", 2.28f, -1.72f, "right after the third move");
        s.driver().run_until([&] { return s.now() >= third + 4.45; }, 3);
        s.expect_at("Knife", 2.28f, -1.72f, "just before the cake comes apart");
        EXPECT_EQ(s.object("Knife")->rotation(), (Vec3{190, 0, -90}));
    }
}

// ----------------------------------------------------------------------------
// The cake comes apart
// ----------------------------------------------------------------------------

TEST(CuttingStageApart, EverythingReachesItsPlaceInTurnAndTheTopLayerIsFreeAfterFourSeconds) {
    Stage s;
    s.cut_the_cake();
    ASSERT_TRUE(s.driver().run_until([&] { return !s.active("Cake"); }, 5));
    const double apart = s.now();
    EXPECT_FALSE(s.button_enabled("CakePeice2")) << "it answers only once it can be dragged";
    EXPECT_EQ(s.scripts_on<game::Drag>("CakePeice2"), 0u);

    struct Place {
        const char* name;
        float x, y;
        double starts, ends;
    };
    const Place places[] = {
        {"CakeTop", 10, s.position("CakeTop").y, 1, 2},  {"Bowl", -3.22f, -1.94f, 1.5, 2.5},
        {"Tray", 1.016f, -1.516f, 1.75, 2.75},          {"CakePeice", -1.924f, -0.782f, 2, 3},
        {"CakePeice1", -1.93f, -0.566f, 2.2, 3.2},      {"CakePeice2", -1.919f, -0.361f, 2.4, 3.4},
        {"CakesidePiece", 3.71f, -1.85f, 2.6, 3.6},     {"CakesidePiece1", 3.71f, -1.642f, 2.8, 3.8},
    };
    // Each object is checked on the last frame before it starts and on the
    // first frame after it ends.
    std::vector<Vec3> start;
    for (const Place& p : places) start.push_back(s.position(p.name));
    std::vector<bool> seen_waiting(std::size(places)), seen_placed(std::size(places));
    while (s.now() < apart + 3.83) {
        s.driver().step();
        const double t = s.now() - apart;
        for (std::size_t i = 0; i < std::size(places); ++i) {
            const Place& p = places[i];
            if (t < p.starts - 0.01 && t >= p.starts - 0.02 - 1.0 / 60) {
                EXPECT_EQ(s.position(p.name), start[i]) << p.name << " has not started at " << t;
                seen_waiting[i] = true;
            }
            if (t >= p.ends + 0.01 && !seen_placed[i]) {
                s.expect_at(p.name, p.x, p.y, "in place at " + std::to_string(t));
                seen_placed[i] = true;
            }
        }
    }
    for (std::size_t i = 0; i < std::size(places); ++i) EXPECT_TRUE(seen_waiting[i] && seen_placed[i]) << places[i].name;
    const auto at = [&](double t) { s.driver().run_until([&] { return s.now() >= apart + t; }, 5); };

    // Held and moved just before 4 s, the top layer stays in its place.
    s.driver().press(s.game.centre_of("CakePeice2"));
    s.driver().step(2);
    s.driver().move(on_the_wall);
    s.driver().step(3);
    ASSERT_LT(s.now(), apart + 4);
    s.expect_at("CakePeice2", -1.919f, -0.361f, "not draggable yet");
    s.lift();
    EXPECT_EQ(s.alpha("arrow"), 0) << "still hidden";
    at(4.02);
    EXPECT_TRUE(s.button_enabled("CakePeice2"));
    EXPECT_EQ(s.scripts_on<game::Drag>("CakePeice2"), 1u);
    EXPECT_EQ(s.object("CakePeice2")->get<game::Drag>().POS, (Vec3{-1.919f, -0.361f, 0.6f})) << "its place is its home";
    EXPECT_EQ(s.alpha("arrow"), 1);
    s.expect_arrow(at_shelf_stack, "arrow on the top layer");
    s.press("CakePeice2");
    s.glide_to(on_the_wall, 0.2);
    EXPECT_NEAR(s.position("CakePeice2").y, on_the_wall.y, 0.05f) << "follows the finger now";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// A child who grabs the top layer before it is free, while the pieces fly
// or just after, gets the "not yet" wobble and nothing else: no zone opens,
// the arrow stays hidden, and a finger still holding it when it becomes free
// does not pull it along. Lifted and pressed again, it drags as usual.
TEST(CuttingStageApart, ATopLayerPressedBeforeItIsFreeOnlyWobbles) {
    struct Case {
        double pressed_at;  // seconds after the cake came apart
        bool wobbles;       // a piece still flying is left alone
    };
    const Case cases[] = {{2.8, false}, {3.6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed_at << " s after the cake came apart");
        Stage s;
        s.cut_the_cake();
        ASSERT_TRUE(s.driver().run_until([&] { return !s.active("Cake"); }, 5));
        const double apart = s.now();
        s.run_until_time(apart + c.pressed_at);
        const std::size_t lines = s.game.log_lines().size();
        const std::size_t sounds = s.game.sounds_of("CakePeice2");
        s.press("CakePeice2");
        EXPECT_EQ(s.scripts_on<game::NotReadyWobble>("CakePeice2"), c.wobbles ? 1u : 0u);
        s.run_until_time(apart + 4.5);
        s.expect_at("CakePeice2", -1.919f, -0.361f, "held past the moment it is free");
        s.glide_to(piece_drop, 0.5);
        ASSERT_NE(s.object("CakePeice2"), nullptr) << "not taken by a zone";
        s.expect_at("CakePeice2", -1.919f, -0.361f, "the finger slid to the stand");
        EXPECT_FALSE(s.active("PieceZone1")) << "no zone opened";
        s.lift();
        s.driver().run_for(0.3);
        EXPECT_EQ(s.object("CakePeice2")->local_rotation(), (Vec3{0, 0, 0})) << "the wobble is over";
        EXPECT_EQ(s.game.log_lines().size(), lines) << "no zone saw anything";
        EXPECT_EQ(s.game.sounds_of("CakePeice2"), sounds) << "no button sound";
        s.expect_arrow(at_shelf_stack, "the arrow shows the top layer");

        s.place("CakePeice2");
        EXPECT_EQ(s.object("CakePeice2"), nullptr) << "pressed again, it drags and is taken";
        EXPECT_TRUE(s.active("PlacedLayer1"));
        EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
    }
}

// ----------------------------------------------------------------------------
// Building the cake up again
// ----------------------------------------------------------------------------

TEST(CuttingStagePieces, EachPieceIsTakenWhileHeldAndUnlocksTheNext) {
    struct Row {
        const char* piece;
        const char* zone;        // opened by the press
        const char* closed;      // closed by the press, or ""
        const char* placed;      // shown on the stand
        const char* next;        // unlocked, or ""
        Spot arrow_after;
        const char* cream;       // spread before the next is unlocked, or ""
        Vec3 cream_at;
    };
    const Row rows[] = {
        {"CakePeice2", "PieceZone1", "", "PlacedLayer1", "CakePeice1", at_cream_knife_blade, "cream1", over_first_layer},
        {"CakePeice1", "PieceZone2", "PieceZone1", "PlacedLayer2", "CakePeice", at_cream_knife_handle, "cream2",
         over_second_layer_only},
        {"CakePeice", "PieceZone3", "PieceZone2", "PlacedLayer3", "CakesidePiece1", at_side_pieces, "", {}},
        {"CakesidePiece1", "SidePieceZone", "PieceZone3", "PlacedSide1", "CakesidePiece", at_side_pieces, "", {}},
        {"CakesidePiece", "SidePieceZone", "PieceZone3", "PlacedSide2", "", parked, "", {}},
    };
    Stage s;
    s.take_apart();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.piece);
        if (*r.next) {
            EXPECT_FALSE(s.button_enabled(r.next));
            EXPECT_EQ(s.scripts_on<game::Drag>(r.next), 0u);
        }
        s.press(r.piece);
        EXPECT_TRUE(s.active(r.zone));
        if (*r.closed) {
            EXPECT_FALSE(s.active(r.closed));
        }
        s.expect_arrow(over_the_stand, "held");
        s.glide_to(piece_drop, 0.5, [&] { return s.object(r.piece) == nullptr; });
        ASSERT_EQ(s.object(r.piece), nullptr) << "taken while the finger still holds it";
        EXPECT_TRUE(s.logged_in_order({std::string("Trigger ") + r.zone, std::string("Trigger ") + r.piece}));
        EXPECT_TRUE(s.active(r.placed));
        EXPECT_EQ(s.game.sounds_of(r.placed), 1u) << "a soft plop";
        s.lift();
        s.driver().run_for(0.3);
        s.expect_arrow(r.arrow_after, "placed, no release");
        if (*r.cream) {
            EXPECT_FALSE(s.button_enabled(r.next)) << "the cream goes on first";
            EXPECT_EQ(s.scripts_on<game::Drag>(r.next), 0u);
            s.spread_cream(r.cream, r.cream_at);
            s.expect_arrow(at_shelf_stack, "cream spread: the next layer");
        }
        if (*r.next) {
            EXPECT_TRUE(s.button_enabled(r.next));
            EXPECT_EQ(s.scripts_on<game::Drag>(r.next), 1u);
        }
    }
    EXPECT_TRUE(s.button_enabled("Creamknife"));
    EXPECT_TRUE(s.sprite("cream1").enabled());
    EXPECT_TRUE(s.sprite("cream2").enabled());

    // The last piece brought the flourish: the next button slides in over a
    // second, and its method answers although most zones are closed by now.
    EXPECT_EQ(s.count(engine::EventKind::Particles, "EndPar"), 1u);
    EXPECT_EQ(s.game.sounds_of("EndSound"), 1u);
    s.driver().run_for(0.8);
    EXPECT_EQ(s.position("NxtBtn").x, 4);
    for (const char* zone : {"PieceZone1", "PieceZone2", "PieceZone3"}) EXPECT_FALSE(s.active(zone)) << zone;
    s.tap("NxtBtn");
    EXPECT_EQ(s.game.engine.scene_index(), 8);
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// While the first cream is due, the next shelf layer stays where it is,
// even dragged right across its zone on the stand: a layer never goes on
// before the cream it lies on, so the cake always ends with both creams.
TEST(CuttingStagePieces, AShelfLayerDraggedWhileItsCreamIsDueStaysAndTheCakeGetsBothCreams) {
    Stage s;
    s.take_apart();
    s.place("CakePeice2");
    const std::size_t lines = s.game.log_lines().size();
    const Vec3 on_the_shelf{-1.917f, -0.35f, 0};
    for (const Vec3& to : {Vec3{4.667f, 2.167f, 0}, Vec3{-3.25f, -1.667f, 0}}) {
        s.press_at(on_the_shelf);
        s.glide_to(to, 0.5);
        s.lift();
        s.driver().run_for(0.4);
    }
    EXPECT_EQ(s.game.log_lines().size(), lines) << "no zone saw anything";
    ASSERT_NE(s.object("CakePeice1"), nullptr) << "not taken by a zone";
    EXPECT_FALSE(s.active("PlacedLayer2"));
    EXPECT_FALSE(s.active("PieceZone2")) << "no outline for a layer not yet free";
    s.expect_at("CakePeice1", -1.93f, -0.566f, "still on the shelf");
    s.expect_arrow(at_cream_knife_blade, "the cream knife is next");

    s.spread_cream("cream1", over_first_layer);
    s.place("CakePeice1");
    s.spread_cream("cream2", over_second_layer_only);
    s.place("CakePeice");
    s.place("CakesidePiece1");
    s.place("CakesidePiece");
    EXPECT_EQ(s.game.sounds_of("EndSound"), 1u);
    for (const char* cream : {"cream1", "cream2"}) EXPECT_GE(s.alpha(cream), 0.99999f) << cream << " is on the cake";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(CuttingStagePieces, APieceLetGoAwayFromTheStandGoesBackAndTheArrowShowsItAgain) {
    struct Case {
        const char* piece;
        std::size_t placed_before;
        Vec3 dropped_at;
        Spot arrow_after;
    };
    const Case cases[] = {
        {"CakePeice2", 0, on_the_wall, at_shelf_stack},
        {"CakesidePiece1", 3, on_the_wall_right, at_side_pieces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        Stage s;
        s.take_apart();
        s.build_up(c.placed_before);
        const Vec3 home = s.object(c.piece)->local_position();
        const std::size_t lines = s.game.log_lines().size();
        s.press(c.piece);
        s.glide_to(c.dropped_at);
        s.lift();
        s.driver().run_for(0.4);
        EXPECT_EQ(s.object(c.piece)->local_position(), home);
        s.expect_arrow(c.arrow_after, "let go");
        EXPECT_EQ(s.game.log_lines().size(), lines) << "no zone saw anything";
    }
}

// ----------------------------------------------------------------------------
// Creaming
// ----------------------------------------------------------------------------

TEST(CuttingStageCream, HundredDragFramesOverTheFirstLayerMakeItsCreamOpaque) {
    Stage s;
    s.take_apart();
    s.place("CakePeice2");
    s.take_cream_knife_to(over_first_layer);
    s.expect_arrow(over_the_stand, "cream knife held");
    const std::size_t before = s.game.log_lines().size();
    int frames = 0;
    while (!engine::approx_equal(s.sprite("cream1").tint, engine::Color{1, 1, 1, 1}) && frames < 200) {
        s.driver().step();
        ++frames;
    }
    EXPECT_EQ(frames, 100);
    EXPECT_FLOAT_EQ(s.alpha("cream1"), 0.9999993f);
    const auto log = s.game.log_lines();
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(before), log.end(), "working"), 100);
    EXPECT_EQ(log.back(), "1234");
    const auto& events = s.game.engine.events().events();
    const auto last_work = std::find_if(events.rbegin(), events.rend(), [](const engine::Event& e) { return e.text == "working"; });
    EXPECT_EQ(last_work->frame, events.back().frame) << "the 100th step and 1234 in one frame";
    s.expect_arrow(at_shelf_stack, "layer finished");
    EXPECT_EQ(s.game.sounds_of("creamSound"), 1u) << "the spreading sound starts once, not on every frame";

    s.driver().step();
    EXPECT_GT(s.alpha("cream1"), 1) << "never clamped";
    EXPECT_EQ(s.logged("1234"), 1u) << "past opaque no longer counts as finished";
    s.lift();
    EXPECT_FALSE(s.object("creamSound")->get<engine::SoundSource>().is_playing());
    s.driver().run_for(0.3);
    s.expect_arrow(at_shelf_stack, "released after a finished layer: the arrow stays");
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

// The squish is heard only while cream is being spread: the knife held on
// the wall, or between the two layers' areas, is quiet, and it picks up
// again over a layer.
TEST(CuttingStageCream, TheCreamSoundPlaysOnlyWhileTheKnifeSpreadsInsideALayersArea) {
    Stage s;
    s.take_apart();
    s.place("CakePeice2");
    const engine::SoundSource& squish = s.object("creamSound")->get<engine::SoundSource>();
    s.take_cream_knife_to(on_the_wall);
    s.driver().run_for(0.2);
    EXPECT_FALSE(squish.is_playing()) << "held on the wall";
    struct Stop {
        Vec3 knife_at;
        bool heard;
        const char* where;
    };
    const Stop stops[] = {
        {over_first_layer, true, "over the first layer"},
        {on_the_wall, false, "lifted off onto the wall"},
        {over_second_layer_only, false, "over the second layer's place, not yet unlocked"},
        {over_first_layer, true, "back over the first layer"},
    };
    for (const Stop& stop : stops) {
        s.move_to(stop.knife_at);
        s.driver().run_for(0.2);
        EXPECT_EQ(squish.is_playing(), stop.heard) << stop.where;
    }
    EXPECT_EQ(s.game.sounds_of("creamSound"), 2u) << "started again only after a quiet spell";
    s.lift();
    EXPECT_FALSE(squish.is_playing()) << "let go";
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(CuttingStageCream, JustOutsideTheRectangleNothingSpreadsAndTheKnifeGoesHome) {
    Stage s;
    s.take_apart();
    s.place("CakePeice2");
    const Vec3 home = s.object("Creamknife")->local_position();
    s.take_cream_knife_to(on_the_wall);
    s.driver().step();
    // Two thousandths beyond each edge of -0.11 < x < 2.07, -1.65 < y < -1.05, and far away.
    const float off = 0.002f;
    const Vec3 outside[] = {{-0.11f - off, -1.35f, 0}, {2.07f + off, -1.35f, 0}, {1, -1.65f - off, 0},
                            {1, -1.05f + off, 0},      {-1, -1.35f, 0},          {1, 0, 0}};
    for (const Vec3& p : outside) {
        s.driver().move(p);
        s.driver().step(3);
        EXPECT_NEAR(s.position("Creamknife").x, p.x, 1e-4f);
        EXPECT_NEAR(s.position("Creamknife").y, p.y, 1e-4f);
        EXPECT_EQ(s.alpha("cream1"), 0) << p.x << ", " << p.y;
    }
    EXPECT_EQ(s.logged("working"), 0u);
    EXPECT_EQ(s.game.sounds_of("creamSound"), 0u);
    // The same distance inside each edge spreads a step a frame.
    const Vec3 inside[] = {{-0.11f + off, -1.35f, 0}, {2.07f - off, -1.35f, 0}, {1, -1.65f + off, 0}, {1, -1.05f - off, 0}};
    for (const Vec3& p : inside) {
        s.driver().move(p);
        s.driver().step();
    }
    EXPECT_FLOAT_EQ(s.alpha("cream1"), 4 * 0.01f);
    s.lift();
    EXPECT_EQ(s.object("Creamknife")->local_position(), home);
}

TEST(CuttingStageCream, TheSecondLayerWaitsForItsPieceAndASecondPressSpreadsItTwiceAsFast) {
    Stage s;
    s.take_apart();
    s.place("CakePeice2");
    s.take_cream_knife_to(over_second_layer_only);
    s.driver().step(30);
    EXPECT_EQ(s.alpha("cream2"), 0) << "its piece is not placed yet";
    EXPECT_EQ(s.alpha("cream"), 1);
    EXPECT_EQ(s.logged("working....."), 0u);
    // The same press spreads the first layer, which frees the second piece.
    s.move_to(over_first_layer);
    s.driver().run_until([&] { return s.opaque("cream1"); }, 5);
    s.move_to(on_the_wall);
    s.driver().step();
    s.lift();
    s.driver().run_for(0.4);
    s.place("CakePeice1");

    // Pressed at its origin, the first script's grab offset is nothing, so
    // both scripts leave the origin in the second rectangle only.
    const std::size_t lines_before = s.game.log_lines().size();
    s.press_at(s.position("Creamknife"));
    ASSERT_EQ(s.scripts_on<game::DragScene7>("Creamknife"), 2u);
    s.driver().move(over_second_layer_only);
    int frames = 0;
    while (!engine::approx_equal(s.sprite("cream2").tint, engine::Color{1, 1, 1, 1}) && frames < 200) {
        s.driver().step();
        ++frames;
    }
    EXPECT_EQ(frames, 50);
    EXPECT_NEAR(s.alpha("cream"), 0, near) << "the bowl empties by the same steps";
    const auto log = s.game.log_lines();
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(lines_before), log.end(), "working....."), 100);
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(lines_before), log.end(), "1234"), 1);
    s.expect_arrow(at_shelf_stack, "second layer finished");
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(CuttingStageCream, LettingGoOfTheCreamKnifeKeepsTheArrowOnlyAfterAFinishedLayer) {
    struct Case {
        int frames_over_the_layer;
        Spot arrow_after;
    };
    const Case cases[] = {{0, at_cream_knife_handle}, {50, at_cream_knife_handle}, {100, at_shelf_stack},
                          {120, at_shelf_stack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames_over_the_layer << " frames of creaming");
        Stage s;
        s.take_apart();
        s.place("CakePeice2");
        s.take_cream_knife_to(c.frames_over_the_layer ? over_first_layer : on_the_wall);
        s.driver().step(c.frames_over_the_layer);
        s.driver().move(on_the_wall);
        s.driver().step();
        s.lift();
        s.driver().run_for(0.4);
        s.expect_arrow(c.arrow_after, "released");
    }
}

// ----------------------------------------------------------------------------
// The whole stage, as its normal play plays it
// ----------------------------------------------------------------------------

// The normal play finishing without a fault is checked with every stage's;
// here, that each piece was taken in its turn and none out of order.
TEST(CuttingStage, TheNormalPlayTakesEveryPieceOnceInItsTurnAndLeavesForSceneEight) {
    Stage s(false);
    EXPECT_TRUE(s.autoplay_leads_on());

    std::vector<std::string> accepted;
    for (const auto& line : s.game.log_lines())
        for (const char* name : {"KnifeBtn", "CakePeice2", "CakePeice1", "CakePeice", "CakesidePiece1", "CakesidePiece"})
            if (line == std::string("Trigger ") + name) accepted.push_back(name);
    EXPECT_EQ(accepted, (std::vector<std::string>{"KnifeBtn", "CakePeice2", "CakePeice1", "CakePeice", "CakesidePiece1",
                                                  "CakesidePiece"}));
    EXPECT_EQ(s.count(engine::EventKind::Particles, "EndPar"), 1u);
}
