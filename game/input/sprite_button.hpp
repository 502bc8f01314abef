#pragma once
// The push button behind most tappable things in the game. A finger landing
// on the button grows it a little, swaps its frame, plays a sound and sends
// the `TouchDown` message to the target object; lifting the finger while it
// is still over the button sends `TouchUp` (with `ObjectNumber` when that is
// not 0). Sliding off and back on switches the look and sound but never sends
// `TouchDown` again; while one finger holds the button, other fingers on it
// are ignored until that press ends. After a completed tap the pressed frame
// stays a moment, but a new press may start at once. The animation and the
// pressed-frame wait go by the clock of the button's object (real time with
// the setting "button_game_clock" off).
//
// Stages gate the next action by enabling and disabling this component: a
// disabled button starts no new press, but a press already running goes on
// to its end. Deactivating the button's object stops a running press at once.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/listeners.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/sprite.hpp"
#include "engine/script/script.hpp"

namespace game {

class SpriteButton : public engine::Script {
public:
    static constexpr const char* class_name = "SpriteButton";
    static void reflect(engine::ClassBuilder<SpriteButton>& c);

    // The hooks a script may listen to; the game itself listens to none.
    enum class Event {
        Pressed,   // a completed tap
        AutoFire,  // every frame the finger holds the button and is over it
        Down,      // the finger lands on, or comes back onto, the button
        Up,        // the finger slides off, and after a completed tap
    };
    using Listeners = engine::Listeners<SpriteButton&>;
    Listeners::Id subscribe(Event event, Listeners::Listener listener);
    void unsubscribe(Event event, Listeners::Id id);

    // Calls off the press that is running: the button looks and sounds as
    // when the finger slides off, and lifting the finger sends nothing. The
    // button stays held until that finger lifts. No press running: nothing.
    void cancel_press() { cancelled = buttonDown; }

    // Re-reads the three frame ids from the three frame names.
    void UpdateSpriteIds();
    // The two messages with the object they go to, checked when the scene loads.
    std::vector<engine::NamedCall> named_calls() const;

    // --- set in the scene ---
    engine::Ref<engine::Camera> viewCamera;
    int ObjectNumber = 0;
    std::string buttonDownSprite;
    std::string buttonUpSprite;
    std::string buttonPressedSprite;
    engine::AudioClip buttonDownSound;
    engine::AudioClip buttonUpSound;
    engine::AudioClip buttonPressedSound;
    engine::Ref<engine::GameObject> targetObject;
    std::string TouchDown;
    std::string TouchUp;
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

private:
    void on_enable() override;
    void start() override;
    void update() override;

    void find_camera();
    void fit_collider();
    void add_sound_source();

    // True when the screen point lands on this button with no other collider in front.
    bool lands_on_button(const engine::Vec2& screen) const;
    // This object's own collider under the screen point, with no length limit.
    std::optional<float> own_collider_hit(const engine::Vec2& screen, float max_distance) const;
    // Where the pointer of a press is, or nothing once it is released.
    std::optional<engine::Vec2> pointer_of(int finger_id) const;

    engine::Sequence press(int finger_id);
    bool animates() const { return targetScale != 1; }
    engine::Sequence animate_scale(engine::Vec3 rest_scale, float from, float to);
    bool on_real_time() const;
    double now() const;
    engine::WaitAwaiter wait(double seconds) const;
    void play(const engine::AudioClip& clip);
    void show_frame(int frame_id);
    Listeners& listeners(Event event);

    int buttonDownSpriteId = -1;
    int buttonUpSpriteId = -1;
    int buttonPressedSpriteId = -1;
    Listeners ButtonPressedEvent;
    Listeners ButtonAutoFireEvent;
    Listeners ButtonDownEvent;
    Listeners ButtonUpEvent;
    engine::Ref<engine::Sprite> sprite;
    bool buttonDown = false;
    unsigned presses_ = 0;  // presses begun so far: a wait outlived by a newer press leaves its frames alone
    bool cancelled = false;
};

// The stages gate the next action by switching an object's sprite button on,
// and switch a finished step's button off so that it cannot undo the guide.
inline void enable_button(engine::GameObject& object) { object.get<SpriteButton>().set_enabled(true); }
inline void disable_button(engine::GameObject& object) { object.get<SpriteButton>().set_enabled(false); }

// A button whose tap starts a wait keeps looking pressed: it shrinks a little
// and stays so (the scale tween takes over any pulse the button had).
void hold_pressed(engine::GameObject& button);

}  // namespace game
