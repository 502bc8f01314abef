/*
 * Plays touches on a game::SpriteButton in small scenes built as JSON text and checks what
 * follows: the frame shown, the scale, the sounds, and the messages sent to a target object.
 * ButtonScene loads a scene, gives the button its frames and sounds, and steps once. The tests
 * then press, move and release through the driver and let game time pass. The target writes each
 * call to the engine's log, so the order of messages is read from there, and sounds come from the
 * same event list. Timing matters throughout, because the press message waits for the button to
 * grow and the pressed frame stays for 0.3 s.
 */
#include <gtest/gtest.h>

#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"
#include "game/input/sprite_button.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using game::SpriteButton;

// Receives the button's messages and writes each call to the log.
class ButtonTarget : public engine::Script {
public:
    // The scenes name the component by this text, so it must match the "type" in scene_of.
    static constexpr const char* class_name = "TestButtonTarget";
    // TouchDown and TouchUp hold method names as text. A method has to be listed here to be
    // reached by its name.
    static void reflect(engine::ClassBuilder<ButtonTarget>& c) {
        c.method("down", &ButtonTarget::down)
            .method("up", &ButtonTarget::up)
            .method("pick", &ButtonTarget::pick)
            .method("upAndDisable", &ButtonTarget::upAndDisable)
            .method("upAndHide", &ButtonTarget::upAndHide);
    }
    void down() { log("down"); }
    void up() { log("up"); }
    // Takes a number, so it can be reached only by a message that carries one; see the
    // ObjectNumber test.
    void pick(int number) { log("pick " + std::to_string(number)); }
    // Logs "up" as the plain method does, so tests can wait for the same line. It then disables
    // the button while the button is still busy with its own release.
    void upAndDisable() {
        log("up");
        find("button").get<SpriteButton>().set_enabled(false);
    }
    // Takes the whole object out of the scene in the middle of the button's release, a harder case
    // than disabling the one component.
    void upAndHide() {
        log("up");
        find("button").set_active(false);
    }
};

struct Registered {
    // Runs while the program starts, before any test, because a scene that names TestButtonTarget
    // can only be loaded once the type is known.
    Registered() { engine::Registry::global().add<ButtonTarget>(); }
} registered;

const engine::Vec3 on_button{0, 0, 0};
// Well outside the button, whose 1 by 1 picture reaches 0.5 from the origin, or 0.55 when grown to
// 1.1.
const engine::Vec3 off_button{3, 2, 0};

// Both arguments are pasted into the JSON as they are. button_fields lands inside the SpriteButton
// after its last field and more_objects after the button object, so each must be empty or begin
// with a comma.
std::string scene_of(const std::string& button_fields, const std::string& more_objects = "") {
    return test::scene_with(R"({"name": "target", "components": [{"type": "TestButtonTarget"}]},
        {"name": "button", "components": [{"type": "Sprite", "size": [1, 1]},
            {"type": "SpriteButton", "targetObject": "target", "TouchDown": "down", "TouchUp": "up")" +
                            button_fields + "}]}" + more_objects);
}

// A button with three named frames and three sounds, set up as the scene
// would before its first frame.
struct ButtonScene {
    // The order counts: the object exists only after the load, and its frames and clips must be
    // set before the first step, in which the button adds its sound source if it has a clip.
    explicit ButtonScene(const std::string& button_fields = "", const std::string& more_objects = "")
        : game({{0, scene_of(button_fields, more_objects)}}) {
        game.load(0);
        object_ = &game.find("button");
        auto& sprite = game.find("button").get<engine::Sprite>();
        // The order here gives the frame numbers 0, 1 and 2 that up_frame, down_frame and
        // pressed_frame stand for.
        sprite.frames = {{"up", "up.svg"}, {"down", "down.svg"}, {"pressed", "pressed.svg"}};
        button().buttonUpSprite = "up";
        button().buttonDownSprite = "down";
        button().buttonPressedSprite = "pressed";
        button().buttonDownSound = {"down.wav"};
        button().buttonUpSound = {"up.wav"};
        button().buttonPressedSound = {"pressed.wav"};
        game.driver.step();
    }

    engine::GameObject& object() const { return *object_; }
    SpriteButton& button() const { return object_->get<SpriteButton>(); }
    int frame() const { return object_->get<engine::Sprite>().frame; }
    float scale() const { return object_->local_scale().x; }
    // Filters by the object's name, so sounds of other objects in the scene are left out. The
    // clips come in the order they were played.
    std::vector<std::string> heard() const {
        std::vector<std::string> clips;
        for (const auto& e : game.engine.events().events())
            if (e.kind == engine::EventKind::Sound && e.text == "button") clips.push_back(e.detail);
        return clips;
    }
    // Returns the event and not just a bool, because the timing test needs its time. It is null
    // while the line hasn't been logged.
    const engine::Event* first_log(const std::string& line) const {
        for (const auto& e : game.engine.events().events())
            if (e.kind == engine::EventKind::Log && e.text == line) return &e;
        return nullptr;
    }

    test::Game game;

private:
    engine::GameObject* object_ = nullptr;
};

// Must follow the order of sprite.frames in ButtonScene.
constexpr int up_frame = 0, down_frame = 1, pressed_frame = 2;

}  // namespace

TEST(SpriteButtonSetup, FitsABoxToTheSpriteAndAddsASoundSourceOnlyWhenAClipIsSet) {
    test::Game game({{0, test::scene_with(R"(
        {"name": "plain", "scale": [2, 2, 1], "components": [{"type": "Sprite", "size": [2, 1], "pivot": [0.5, 1]},
            {"type": "SpriteButton"}]},
        {"name": "boxed", "components": [{"type": "Sprite", "size": [2, 1]},
            {"type": "BoxCollider", "size": [0.5, 0.5, 1]}, {"type": "SpriteButton"}]})")}});
    game.load(0);
    // Set before the first step, like the clips in ButtonScene. "plain" gets no clip and so must
    // end up with no sound source.
    game.find("boxed").get<SpriteButton>().buttonPressedSound = {"pressed.wav"};
    game.driver.step();

    const auto& fitted = game.find("plain").get<engine::BoxCollider>();
    // The size is the sprite's own 2 by 1, before the object's scale, with a depth of 0.2.
    EXPECT_EQ(fitted.size, (engine::Vec3{2, 1, 0.2f}));
    // The pivot is at the top edge, so the picture (and its box) hangs below the origin.
    const engine::Bounds b = fitted.world_bounds();
    // The scale of 2 makes the box 4 wide and 2 high: x runs from -2 to 2 and y from -2 to 0.
    // Depth isn't scaled, so z is 0.1 either side.
    EXPECT_EQ(b.min, (engine::Vec3{-2, -2, -0.1f}));
    EXPECT_EQ(b.max, (engine::Vec3{2, 0, 0.1f}));
    EXPECT_EQ(game.find("plain").try_get<engine::SoundSource>(), nullptr);

    // A collider that the scene already has is kept at its own size and not fitted to the sprite.
    EXPECT_EQ(game.find("boxed").get<engine::BoxCollider>().size, (engine::Vec3{0.5f, 0.5f, 1}));
    ASSERT_NE(game.find("boxed").try_get<engine::SoundSource>(), nullptr);
    // Otherwise the added source would play as soon as the scene starts, without a touch.
    EXPECT_FALSE(game.find("boxed").get<engine::SoundSource>().play_on_awake);
    EXPECT_TRUE(game.faults().empty());
}

TEST(SpriteButtonPress, StartsOnlyWhenNothingLiesInFrontOfTheButton) {
    struct Case {
        const char* what;
        std::string cover;
        bool pressed;
    };
    // The cover is 2 by 2 and hides the whole button. A smaller z is nearer to the viewer, so -1
    // puts it in front and 1 behind. The text starts with a comma, as scene_of needs.
    const auto cover_at = [](float z, bool trigger) {
        return R"(, {"name": "cover", "position": [0, 0, )" + std::to_string(z) +
               R"(], "components": [{"type": "BoxCollider", "size": [2, 2, 0.2], "isTrigger": )" +
               (trigger ? "true" : "false") + "}]}";
    };
    // A trigger in front blocks the touch just as a solid collider does.
    const Case cases[] = {
        {"nothing else", "", true},
        {"a collider behind", cover_at(1, false), true},
        {"a collider in front", cover_at(-1, false), false},
        {"a trigger in front", cover_at(-1, true), false},
    };
    for (const Case& c : cases) {
        ButtonScene scene("", c.cover);
        scene.game.tap(on_button);
        scene.game.driver.run_for(0.5);
        const bool pressed = scene.first_log("down") != nullptr;
        EXPECT_EQ(pressed, c.pressed) << "button with " << c.what;
        // Both messages are checked, so a blocked button can't react to the release alone either.
        EXPECT_EQ(scene.first_log("up") != nullptr, c.pressed) << "button with " << c.what;
    }
}

TEST(SpriteButtonPress, SlidingOffAndBackOnSwitchesLookAndSoundButSendsTouchDownOnce) {
    ButtonScene scene;
    auto& driver = scene.game.driver;
    driver.press(on_button);
    driver.run_for(0.2);
    EXPECT_EQ(scene.frame(), down_frame);
    EXPECT_FLOAT_EQ(scene.scale(), 1.1f);

    driver.move(off_button);
    driver.run_for(0.2);
    EXPECT_EQ(scene.frame(), up_frame);
    EXPECT_FLOAT_EQ(scene.scale(), 1.0f);

    driver.move(on_button);
    driver.run_for(0.2);
    EXPECT_EQ(scene.frame(), down_frame);
    EXPECT_FLOAT_EQ(scene.scale(), 1.1f);
    // Sliding off plays the up sound and sliding back the down sound again, though the target
    // hears nothing of it.
    EXPECT_EQ(scene.heard(), (std::vector<std::string>{"down.wav", "up.wav", "down.wav"}));

    driver.release();
    driver.run_for(0.1);
    // The log is read only after the whole gesture: one "down" in spite of two arrivals on the
    // button, and one "up" for the release on it.
    EXPECT_EQ(scene.game.log_lines(), (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(scene.heard().back(), "pressed.wav");
}

TEST(SpriteButtonPress, LiftingTheFingerOffTheButtonSendsNoTouchUp) {
    ButtonScene scene;
    auto& driver = scene.game.driver;
    driver.press(on_button);
    driver.run_for(0.2);
    driver.move(off_button);
    driver.run_for(0.2);
    driver.release();
    driver.run_for(0.5);
    // The look went back when the finger slid off, so the release has nothing left to do: no
    // message and no pressed sound.
    EXPECT_EQ(scene.game.log_lines(), std::vector<std::string>{"down"});
    EXPECT_EQ(scene.heard(), (std::vector<std::string>{"down.wav", "up.wav"}));
    EXPECT_EQ(scene.frame(), up_frame);
    // The button is free again.
    scene.game.tap(on_button);
    driver.run_for(0.5);
    // The log is not cleared between presses, so the first "down" stands before the pair from the
    // new tap.
    EXPECT_EQ(scene.game.log_lines(), (std::vector<std::string>{"down", "down", "up"}));
}

TEST(SpriteButtonPress, ReleaseMessageCarriesTheObjectNumberWhenItIsNotZero) {
    struct Case {
        int number;
        const char* method;
        std::vector<std::string> log;
    };
    // Number 3 is passed on as the argument. Number 0 means that no argument is sent, which suits
    // "up" but leaves "pick" without a receiver.
    const Case cases[] = {
        {3, "pick", {"down", "pick 3"}},
        {0, "up", {"down", "up"}},
        // A numbered method cannot take a message without its number.
        {0, "pick", {"down", "error: SendMessage pick has no receiver on \"target\""}},
    };
    for (const Case& c : cases) {
        // Set after the load, which would reject a file pairing "up" with a number.
        ButtonScene scene;
        scene.button().ObjectNumber = c.number;
        scene.button().TouchUp = c.method;
        scene.game.tap(on_button);
        scene.game.driver.run_for(0.5);
        EXPECT_EQ(scene.game.log_lines(), c.log) << "ObjectNumber " << c.number << " with " << c.method;
        // The button must also return to its up frame when the message found no receiver. The 0.5
        // s run covers the 0.3 s wait.
        EXPECT_EQ(scene.frame(), up_frame) << "ObjectNumber " << c.number << " with " << c.method;
    }
}

TEST(SpriteButtonTiming, TouchDownComesInTheTouchFrameWithoutGrowingAndAfterTheGrowWithIt) {
    struct Case {
        std::string fields;
        double delay;  // from the frame of the touch to the press message
        float held_scale;
    };
    // With a target scale of 1 there is nothing to grow, so the message comes in the frame of the
    // touch. Otherwise it comes once the growing is done: after 0.05 s by default, or after the
    // 0.2 s given by scaleTime.
    const Case cases[] = {
        {R"(, "targetScale": 1)", 0.0, 1.0f},
        {"", 0.05, 1.1f},
        {R"(, "scaleTime": 0.2)", 0.2, 1.1f},
    };
    for (const Case& c : cases) {
        ButtonScene scene(c.fields);
        scene.game.driver.press(on_button);
        scene.game.driver.step();
        // Read after one step, so this is the time of the frame in which the button got the touch.
        const double touched = scene.game.engine.time();
        ASSERT_TRUE(scene.game.driver.run_until([&] { return scene.first_log("down") != nullptr; }, 1))
            << "fields" << c.fields;
        // The tolerance is far shorter than a frame, so a message even one frame late fails.
        EXPECT_NEAR(scene.first_log("down")->time - touched, c.delay, 1e-6) << "fields" << c.fields;
        EXPECT_FLOAT_EQ(scene.scale(), c.held_scale) << "fields" << c.fields;
    }
}

TEST(SpriteButtonTiming, PressedFrameStaysForThePressedWaitInRealTimeWithTheGameClockOff) {
    ButtonScene scene;
    // With this off, the pressed wait follows the real clock replaced below and not the engine's
    // time.
    scene.game.engine.settings().set("button_game_clock", false);
    double fake_real = 0;
    // Real time runs at half the game's pace here, so a wait on the game
    // clock would end too early.
    scene.game.engine.set_real_clock([&] { return fake_real; });
    auto& driver = scene.game.driver;
    // Moves both clocks: the game by one frame and real time by half a frame. The 0.3 s wait
    // therefore takes 0.6 s of game time.
    const auto step = [&] {
        fake_real += driver.frame_time() / 2;
        driver.step();
    };
    driver.press(on_button);
    // Thirty frames with the finger down let the button finish growing before the release.
    for (int i = 0; i < 30; ++i) step();
    driver.release();
    while (scene.frame() != pressed_frame) step();
    const double shown_at = fake_real;
    while (scene.frame() == pressed_frame) step();
    // Real time moves in steps of half a frame, so the end of the wait can be seen up to one such
    // step off.
    EXPECT_NEAR(fake_real - shown_at, 0.3, driver.frame_time() / 2 + 1e-9);
    EXPECT_EQ(scene.frame(), up_frame);
}

// A finger landing again while the pressed frame still showed used to be
// ignored: an object dragged by it followed the finger while the button sent
// no TouchDown, so its step (opening its drop zone) never ran.
TEST(SpriteButtonState, ANewPressDuringThePressedWaitStartsLikeTheFirstAndKeepsItsOwnFrames) {
    ButtonScene scene;
    auto& driver = scene.game.driver;
    scene.game.tap(on_button);
    // Stops at the release message, when the pressed wait has only just begun.
    ASSERT_TRUE(driver.run_until([&] { return scene.first_log("up") != nullptr; }, 1));
    ASSERT_EQ(scene.frame(), pressed_frame);
    driver.run_for(0.1);  // well inside the 0.3 s wait
    driver.press(on_button);
    // The third line is the "down" of the new press, after "down" and "up" from the first tap.
    ASSERT_TRUE(driver.run_until([&] { return scene.game.log_lines().size() == 3; }, 1));
    EXPECT_EQ(scene.game.log_lines().back(), "down");
    EXPECT_EQ(scene.frame(), down_frame);
    // With the 0.1 s already run, this goes past the first tap's 0.3 s. A wait that still acted
    // would set the up frame under the finger.
    driver.run_for(0.4);  // the first tap's wait ends while the finger is down
    EXPECT_EQ(scene.frame(), down_frame) << "the first tap's wait leaves the held look alone";
    driver.release();
    driver.run_for(0.1);
    EXPECT_EQ(scene.game.log_lines(), (std::vector<std::string>{"down", "up", "down", "up"}));
    EXPECT_EQ(scene.frame(), pressed_frame);
    // The second release has its own 0.3 s: after 0.1 s the pressed frame still shows, and after
    // 0.45 s it is gone.
    driver.run_for(0.35);
    EXPECT_EQ(scene.frame(), up_frame);
}

// The pressed frame's wait goes by the button's clock: a paused stage holds
// a button on it, while a button on the UI clock carries on.
TEST(SpriteButtonTiming, PressedWaitIsHeldWhileTheStageIsPausedUnlessTheButtonIsOnTheUiClock) {
    struct Case {
        engine::Clock clock;
        int frame_after_a_paused_second;
    };
    for (const Case c : {Case{engine::Clock::Stage, pressed_frame}, Case{engine::Clock::Ui, up_frame}}) {
        ButtonScene scene;
        // Set before the tap, so the whole press runs on the chosen clock.
        scene.object().set_clock(c.clock);
        auto& driver = scene.game.driver;
        scene.game.tap(on_button);
        ASSERT_TRUE(driver.run_until([&] { return scene.frame() == pressed_frame; }, 1));
        const double shown_at = scene.game.engine.time();
        scene.game.engine.pause_stage(true);
        // Much longer than the 0.3 s wait, so a button on the UI clock has returned to its up
        // frame, while one on the stage clock hasn't moved on.
        driver.run_for(1);
        EXPECT_EQ(scene.frame(), c.frame_after_a_paused_second) << "clock " << int(c.clock);
        scene.game.engine.pause_stage(false);
        ASSERT_TRUE(driver.run_until([&] { return scene.frame() == up_frame; }, 1));
        // On the stage the wait is 0.3 s of play, so the paused second adds to it.
        if (c.clock == engine::Clock::Stage) {
            // The engine's own time runs on through the pause: 1 s paused and 0.3 s of play make
            // 1.3 s, give or take one frame.
            EXPECT_NEAR(scene.game.engine.time() - shown_at, 1.3, driver.frame_time() + 1e-9);
        }
    }
}

TEST(SpriteButtonState, DisablingTheButtonFromItsOwnReleaseLetsThePressFinish) {
    ButtonScene scene;
    scene.button().TouchUp = "upAndDisable";
    scene.game.tap(on_button);
    ASSERT_TRUE(scene.game.driver.run_until([&] { return scene.first_log("up") != nullptr; }, 1));
    // The button is disabled already, but the press it was in goes on: the sound is played and the
    // pressed frame is shown for its full time.
    EXPECT_FALSE(scene.button().enabled());
    EXPECT_EQ(scene.frame(), pressed_frame);
    EXPECT_EQ(scene.heard().back(), "pressed.wav");
    // 0.25 s is still inside the 0.3 s wait, and the 0.1 s after it goes past the end.
    scene.game.driver.run_for(0.25);
    EXPECT_EQ(scene.frame(), pressed_frame);
    scene.game.driver.run_for(0.1);
    EXPECT_EQ(scene.frame(), up_frame);
    // Disabled, it starts no new press.
    scene.game.tap(on_button);
    scene.game.driver.run_for(0.5);
    // These lines are from the first tap. "upAndDisable" logs "up", so a second press would show
    // as more lines.
    EXPECT_EQ(scene.game.log_lines(), (std::vector<std::string>{"down", "up"}));
}

TEST(SpriteButtonState, HidingTheButtonFromItsOwnReleaseSkipsThePressedWait) {
    ButtonScene scene;
    scene.button().TouchUp = "upAndHide";
    scene.game.tap(on_button);
    scene.game.driver.run_for(0.1);
    EXPECT_FALSE(scene.object().active_self());
    // Only 0.1 s has passed, so the up frame can't be the result of the normal 0.3 s wait. It must
    // have been set when the button was hidden, or the object would show the pressed frame on its
    // return.
    EXPECT_EQ(scene.frame(), up_frame);
    EXPECT_EQ(scene.heard().back(), "pressed.wav");
    EXPECT_TRUE(scene.game.faults().empty());
}

TEST(SpriteButtonState, DeactivatingMidPressStopsItAndReactivatingFreesTheButton) {
    ButtonScene scene;
    auto& driver = scene.game.driver;
    auto& object = scene.object();
    driver.press(on_button);
    driver.run_for(0.2);
    // Stops the press before the release, so the button never learns that the finger was lifted.
    object.set_active(false);
    driver.release();
    driver.run_for(0.5);
    EXPECT_EQ(scene.game.log_lines(), std::vector<std::string>{"down"});
    EXPECT_EQ(scene.heard(), std::vector<std::string>{"down.wav"});
    EXPECT_EQ(scene.frame(), down_frame);  // left where it stopped

    object.set_active(true);
    // One frame for the object to come back to life before it is touched. The tap then has to work
    // although the old press never ended.
    driver.step();
    scene.game.tap(on_button);
    driver.run_for(0.5);
    // The first "down" belongs to the stopped press. No late "up" for it may appear once the
    // object is back.
    EXPECT_EQ(scene.game.log_lines(), (std::vector<std::string>{"down", "down", "up"}));
}

TEST(SpriteButtonTouch, EachFingerDrivesItsOwnButton) {
    // The second button has no TouchDown, so it adds no "down" of its own, and its number tells
    // its release from that of the first.
    ButtonScene scene("", R"(, {"name": "other", "position": [2, 0, 0], "components": [{"type": "Sprite", "size": [1, 1]},
            {"type": "SpriteButton", "targetObject": "target", "TouchUp": "pick", "ObjectNumber": 2}]})");
    auto& driver = scene.game.driver;
    driver.touch_down(1, on_button);
    driver.touch_down(2, {2, 0, 0});
    driver.run_for(0.2);
    // Finger 1 leaves its button while finger 2 lifts on the other. If the button mixed the
    // fingers up, the wrong one would send its message or none would.
    driver.touch_move(1, off_button);
    driver.touch_up(2);
    driver.run_for(0.2);
    driver.touch_up(1);
    driver.run_for(0.5);
    // Finger 1 was lifted off its button, so there is no "up", only the number sent by the other
    // button.
    EXPECT_EQ(scene.game.log_lines(), (std::vector<std::string>{"down", "pick 2"}));
}

TEST(SpriteButtonTouch, ASecondFingerOnAHeldButtonIsIgnoredUntilThePressEnds) {
    ButtonScene scene;
    auto& driver = scene.game.driver;
    driver.touch_down(1, on_button);
    driver.run_for(0.2);
    driver.touch_move(1, off_button);  // the button shrinks back, still held by finger 1
    driver.run_for(0.2);
    // The button looks free, as it is back to its normal size, but the press belongs to finger 1
    // until that finger is lifted.
    driver.touch_down(2, on_button);
    driver.run_for(0.2);
    driver.touch_up(2);
    driver.run_for(0.5);
    EXPECT_EQ(scene.game.log_lines(), std::vector<std::string>{"down"}) << "no second press from finger 2";

    // Finger 1 is off the button, so its release sends nothing and only ends the press.
    driver.touch_up(1);
    driver.run_for(0.2);
    driver.touch_down(3, on_button);
    driver.run_for(0.2);
    driver.touch_up(3);
    driver.run_for(0.5);
    EXPECT_EQ(scene.game.log_lines(), (std::vector<std::string>{"down", "down", "up"})) << "free again once finger 1 is up";
}

TEST(SpriteButtonEvents, HooksFireAtTheirPointsUntilUnsubscribed) {
    ButtonScene scene;
    std::vector<std::string> fired;
    // A run of auto-fire frames is noted once.
    const auto note = [&](std::string what) {
        // The text is copied into the callback because the parameter is gone once note returns;
        // the list is shared by reference. Only "auto" repeated directly after "auto" is dropped,
        // so a second run after an "up" and a "down" is noted again.
        return [&fired, what](SpriteButton&) {
            if (what != "auto" || fired.empty() || fired.back() != "auto") fired.push_back(what);
        };
    };
    auto& button = scene.button();
    using Event = SpriteButton::Event;
    // Only this number is kept, as it is the only hook taken off again later.
    const auto down = button.subscribe(Event::Down, note("down"));
    button.subscribe(Event::Up, note("up"));
    button.subscribe(Event::AutoFire, note("auto"));
    button.subscribe(Event::Pressed, note("pressed"));

    auto& driver = scene.game.driver;
    driver.press(on_button);
    driver.run_for(0.2);
    driver.move(off_button);
    driver.run_for(0.2);
    driver.move(on_button);
    driver.run_for(0.2);
    driver.release();
    driver.run_for(0.5);
    // The Up hook fires when the finger slides off as well as on the release, unlike the TouchUp
    // message. Down likewise fires again when the finger returns, while Pressed comes once, after
    // the final release.
    EXPECT_EQ(fired, (std::vector<std::string>{"down", "auto", "up", "down", "auto", "up", "pressed"}));

    button.unsubscribe(Event::Down, down);
    fired.clear();
    scene.game.tap(on_button);
    driver.run_for(0.5);
    // Only "down" is missing: taking one hook off leaves the others and the button's own work as
    // they were.
    EXPECT_EQ(fired, (std::vector<std::string>{"auto", "up", "pressed"}));
}
