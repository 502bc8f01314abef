/*
 * Checks what a press does to objects that are not ready to be pressed: they turn a little to and
 * fro and end exactly where they were. Each test builds a fresh Press, which loads the small scene
 * below and steps one frame, then presses objects by name while frames pass. The wobble is a
 * component on the pressed object, so the tests look for that component as well as at the
 * rotation. An enabled button, a trigger zone and an object carried by a tween must be left
 * without a wobble.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/tween.hpp"
#include "game/input/not_ready.hpp"
#include "game/input/sprite_button.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// DraggableLater rests at a turn of 30, so a wobble that swung around zero, or came back to zero,
// would fail. Zone has only a trigger collider, which sets it apart from the object that has
// nothing but a plain one.
const std::string scene = test::scene_with(R"(
    {"name": "Target", "components": [{"type": "Sprite", "size": [1, 1]}]},
    {"name": "SwitchedOff", "position": [-3, 1, 0],
     "components": [{"type": "Sprite", "size": [1, 1]}, {"type": "BoxCollider", "size": [1, 1, 0.2]},
                    {"type": "SpriteButton", "enabled": false, "targetObject": "Target"}]},
    {"name": "DraggableLater", "position": [0, 1, 0], "rotation": [0, 0, 30],
     "components": [{"type": "Sprite", "size": [1, 1]}, {"type": "BoxCollider", "size": [1, 1, 0.2]}]},
    {"name": "Ready", "position": [3, 1, 0],
     "components": [{"type": "Sprite", "size": [1, 1]},
                    {"type": "SpriteButton", "targetObject": "Target"}]},
    {"name": "Zone", "position": [0, -1.5, 0],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}]})");

struct Press {
    Press() {
        game.load(0);
        // Messages nothing answers, set after the load, which would refuse them.
        game.find("SwitchedOff").get<game::SpriteButton>().TouchUp = "nothing";
        game.find("Ready").get<game::SpriteButton>().TouchDown = "nothing";
        game.driver.step();
    }
    // Holds a press on the object for half a second and notes how far it turned.
    float widest_turn_while_pressed(const std::string& name) {
        // The reference is used over all the frames below, so the object must outlive the press.
        GameObject& o = *object(name);
        // The turn is measured from rest, not from zero: at a rest of 30, a reading of 34 counts
        // as 4.
        const float rest = o.local_rotation().z;
        float widest = 0;
        game.driver.press(game.centre_of(name));
        for (int frame = 0; frame < 30; ++frame) {
            game.driver.step();
            widest = std::max(widest, std::abs(o.local_rotation().z - rest));
        }
        // The release gets a frame of its own, which is not part of the measured turn.
        game.driver.release();
        game.driver.step();
        return widest;
    }
    GameObject* object(const std::string& name) const { return game.find_or_null(name); }
    bool wobbling(const std::string& name) const { return object(name)->try_get<game::NotReadyWobble>() != nullptr; }

    // The key 0 is the scene number that the constructor loads.
    test::Game game{{{0, scene}}};
};

}  // namespace

TEST(NotReadyYet, WhatCannotBePressedYetWobblesAndComesBackToRestExactly) {
    struct Case {
        const char* object;
        bool wobbles;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"SwitchedOff", true, {}},     // a sprite button that is still off
        {"DraggableLater", true, {}},  // nothing on it yet but its collider
        // A button that is on answers the press itself: it sends its message.
        {"Ready", false, {"error: SendMessage nothing has no receiver on \"Target\""}},
        {"Zone", false, {}},           // a drop zone is not for pressing
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the log lines and faults of one press out of the next.
        Press p;
        GameObject& o = *p.object(c.object);
        // These are copies taken before the press, so they keep the rest values while the object
        // moves.
        const Vec3 turn = o.local_rotation(), at = o.position(), size = o.local_scale();
        const float widest = p.widest_turn_while_pressed(c.object);
        if (c.wobbles) {
            EXPECT_GT(widest, 2.0f) << c.object;
            EXPECT_LT(widest, 10.0f) << c.object << ": a small wobble";
        } else {
            EXPECT_EQ(widest, 0) << c.object;
        }
        // The wobble needs time to end and take itself off. After that the values are compared
        // exactly, so a small leftover turn would fail.
        p.game.driver.run_for(0.5);
        EXPECT_EQ(o.local_rotation(), turn) << c.object;
        EXPECT_EQ(o.position(), at) << c.object;
        EXPECT_EQ(o.local_scale(), size) << c.object;
        EXPECT_FALSE(p.wobbling(c.object)) << c.object << ": nothing is left on it";
        EXPECT_EQ(p.game.log_lines(), c.log) << c.object;
        EXPECT_TRUE(p.game.faults().empty()) << c.object << ": " << p.game.faults().front();
    }
}

TEST(NotReadyYet, PressingAgainWhileItWobblesStartsNoSecondWobble) {
    Press p;
    GameObject& o = *p.object("SwitchedOff");
    p.game.tap("SwitchedOff", 0.05);
    ASSERT_TRUE(p.wobbling("SwitchedOff"));
    // The address is kept, since a wobble replaced by a new one could look the same by its values.
    const auto& first = o.get<game::NotReadyWobble>();
    p.game.tap("SwitchedOff", 0.05);
    EXPECT_EQ(&o.get<game::NotReadyWobble>(), &first);
    std::size_t wobbles = 0;
    // A second component beside the first would not show in the address check, so the live ones
    // are counted too.
    for (const auto& c : o.components())
        if (dynamic_cast<game::NotReadyWobble*>(c.get()) && !c->destroyed()) ++wobbles;
    EXPECT_EQ(wobbles, 1u);
    p.game.driver.run_for(0.5);
    EXPECT_EQ(o.local_rotation(), (Vec3{}));
}

TEST(NotReadyYet, AnObjectATweenCarriesIsLeftToTheTween) {
    Press p;
    GameObject& o = *p.object("DraggableLater");
    // The tween is already running when the press comes. One frame before it, thirty during it and
    // one after make 32, just over the tween's half second, so the object has arrived by the last
    // check.
    engine::tween::move_to(o, {{"x", 2}, {"time", 0.5}, {"easeType", "linear"}});
    p.game.driver.step();
    EXPECT_EQ(p.widest_turn_while_pressed("DraggableLater"), 0);
    EXPECT_FALSE(p.wobbling("DraggableLater"));
    EXPECT_EQ(o.position().x, 2) << "the tween arrived where it was sent";
}
