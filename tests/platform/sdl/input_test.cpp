// SDL's input events made up by hand: the mouse and fingers through the
// letterbox, and the Back key.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/platform/sdl/input_feeder.hpp"
#include "engine/platform/sdl/letterbox.hpp"

namespace {

// Builds SDL events by hand, gives them to the feeder, and lets a test read the result from the
// input. The mouse, finger and key methods only hand an event over. A test then calls frame()
// before it reads anything, so that the presses, releases and touches are those of a new frame.
// The window is square while the picture is 16:9, so there are bars above and below it to aim at.
struct Events {
    engine::Input input;
    // Initialised from the input, so it has to stay declared after it: members are set up in the
    // order they are declared.
    engine::sdl::InputFeeder feeder{input};
    // A 1000x1000 window: the frame is 562 px high, from y = 219.
    engine::sdl::ScreenMap map{engine::sdl::letterbox(1000, 1000), 1000, 1000, 1000, 1000};

    // SDL_Event is a union, and motion and button events lay out their fields differently, so the
    // type decides which member is filled. The position is in window pixels, counted down from the
    // top.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
        else e.button = {type, 0, 0, which, SDL_BUTTON_LEFT, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
        feeder.handle(e, map);
    }
    // Finger positions are fractions of the whole window, bars included, and not pixels: 0.5 is
    // pixel 500 of 1000, and a y of 0.1 is pixel 100, above the picture's top at 219.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        feeder.handle(e, map);
    }
    // Only the scancode is filled in. The key's sym stays zero, so a feeder that went by sym would
    // not know these keys.
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.scancode = code;
        feeder.handle(e, map);
    }
    // Closes the frame before opening the next. What is true for one frame only, such as a button
    // going down, therefore lasts until the next call.
    void frame() {
        input.end_frame();
        input.begin_frame();
    }
};

TEST(SdlInput, MouseGoesThroughTheLetterboxAndTouchMouseIsIgnored) {
    Events ev;
    ev.mouse(SDL_MOUSEBUTTONDOWN, 500, 219);  // top centre of the frame
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button_down(0));
    // Pixel 500 of 1000 is 500 * 1280 / 1000 = 640. The logical y runs upwards, so the picture's
    // top row at 219 comes out as 720. One window pixel is about 1.28 logical units, so a
    // tolerance of 1 is less than a pixel.
    EXPECT_NEAR(ev.input.mouse_position().x, 640, 1);
    EXPECT_NEAR(ev.input.mouse_position().y, 720, 1);
    // SDL gives the mouse events it makes up from touches this id. The fingers are fed on their
    // own, so taking these as well would count a touch twice. The motion to pixel 10 would have
    // moved x to about 13.
    ev.mouse(SDL_MOUSEBUTTONUP, 500, 219, SDL_TOUCH_MOUSEID);
    ev.mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID);
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button(0)) << "an emulated release from a touch is not a mouse release";
    EXPECT_NEAR(ev.input.mouse_position().x, 640, 1);
}

TEST(SdlInput, FirstFingerIsAlsoMouseButtonZeroAndEveryFingerATouch) {
    Events ev;
    ev.finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    ev.finger(SDL_FINGERDOWN, 91, 0.25f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.input.multi_touch_enabled());
    ASSERT_EQ(ev.input.touch_count(), 2);
    // The ids 77 and 91 come back as 0 and 1, numbered in the order the fingers went down.
    EXPECT_EQ(ev.input.touch(0).finger_id, 0);
    EXPECT_EQ(ev.input.touch(1).finger_id, 1);
    EXPECT_EQ(ev.input.touch(0).phase, engine::TouchPhase::Began);
    EXPECT_NEAR(ev.input.touch(0).position.x, 640, 1);
    EXPECT_NEAR(ev.input.touch(0).position.y, 360, 1);
    EXPECT_TRUE(ev.input.mouse_button_down(0));
    EXPECT_NEAR(ev.input.mouse_position().x, 640, 1) << "the mouse follows the first finger only";

    ev.finger(SDL_FINGERUP, 91, 0.25f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button(0)) << "the second finger lifting leaves the first held";
    // A lifted finger stays listed for the frame in which it ended, which is why it can still be
    // found here. It is gone one frame later.
    EXPECT_EQ(ev.input.find_touch(1)->phase, engine::TouchPhase::Ended);
    ev.finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button_up(0));
    ev.frame();
    EXPECT_EQ(ev.input.touch_count(), 0);
}

TEST(SdlInput, AThumbOnABarLeavesTheNextFingerInThePictureToPressAndDrag) {
    Events ev;
    ev.finger(SDL_FINGERDOWN, 77, 0.5f, 0.1f);  // in the top bar
    ev.frame();
    EXPECT_EQ(ev.input.touch_count(), 0);
    EXPECT_FALSE(ev.input.mouse_button(0));
    ev.finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f);
    ev.frame();
    ASSERT_EQ(ev.input.touch_count(), 1);
    // The finger on the bar is not listed as a touch, yet number 0 is not given to the next
    // finger, which is number 1.
    EXPECT_EQ(ev.input.touch(0).finger_id, 1);
    EXPECT_TRUE(ev.input.mouse_button_down(0)) << "the finger in the picture is the first one";
    // A y of 0.05 is pixel 50, which is 169 pixels above the picture's top, or about 216 logical
    // units over 720. A press that began in the picture is not clamped to its edge.
    ev.finger(SDL_FINGERMOTION, 91, 0.5f, 0.05f);  // dragged up into the bar
    ev.frame();
    EXPECT_TRUE(ev.input.mouse_button(0));
    EXPECT_GT(ev.input.mouse_position().y, 720) << "followed above the picture";
}

// The game stops listening (held upright): what it held ends there, and
// the lifts that come later are no one's.
TEST(SdlInput, LettingGoEndsEveryHeldPressOnceAndTheLaterLiftsAreIgnored) {
    for (const bool by_finger : {true, false}) {
        Events ev;
        if (by_finger) ev.finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
        else ev.mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
        ev.key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        ev.frame();
        ASSERT_TRUE(ev.input.mouse_button(0));
        // No event goes with this call, so the release and the cancelled touch seen in the next
        // frame come from the call alone.
        ev.feeder.let_go();
        ev.frame();
        EXPECT_TRUE(ev.input.mouse_button_up(0)) << "by finger: " << by_finger;
        EXPECT_FALSE(ev.input.back_key());
        if (by_finger) {
            ASSERT_EQ(ev.input.touch_count(), 1);
            EXPECT_EQ(ev.input.touch(0).phase, engine::TouchPhase::Canceled);
        }
        // Moves past the one frame that shows the release. A release seen after the late lift
        // below could then only come from that lift.
        ev.frame();
        if (by_finger) ev.finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
        else ev.mouse(SDL_MOUSEBUTTONUP, 500, 500);
        ev.frame();
        EXPECT_FALSE(ev.input.mouse_button_up(0)) << "by finger: " << by_finger << ": a second release";
        EXPECT_EQ(ev.input.touch_count(), 0);
    }
}

TEST(SdlInput, ABackPressAndReleaseBetweenTwoFramesIsStillOnePress) {
    Events ev;
    ev.key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    ev.key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    ev.frame();
    EXPECT_FALSE(ev.input.back_key()) << "not held when the frame began";
    EXPECT_TRUE(ev.input.back_key_pressed());
    // Taking the press returns it and clears it at once, within the same frame, so a second reader
    // does not act on it again.
    EXPECT_TRUE(ev.input.take_back_key_press());
    EXPECT_FALSE(ev.input.back_key_pressed()) << "taken by the first reader";
    ev.frame();
    EXPECT_FALSE(ev.input.back_key_pressed()) << "one press, one frame";

    ev.key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // The key is pressed once and not released, so the held state stays true in all three frames
    // while the press shows only in frame 0.
    for (int frame = 0; frame < 3; ++frame) {
        ev.frame();
        EXPECT_EQ(ev.input.back_key_pressed(), frame == 0) << "held on: pressed in its first frame only";
        EXPECT_TRUE(ev.input.back_key());
    }
}

TEST(SdlInput, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        Events ev;
        ev.key(SDL_KEYDOWN, code);
        ev.frame();
        EXPECT_TRUE(ev.input.back_key()) << SDL_GetScancodeName(code);
        ev.key(SDL_KEYUP, code);
        ev.frame();
        EXPECT_FALSE(ev.input.back_key());
    }
}

}  // namespace
