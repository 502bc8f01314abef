#include "game/input/sprite_button.hpp"

#include <algorithm>

#include "engine/media/sound.hpp"
#include "engine/physics/collider.hpp"
#include "engine/tween/tween.hpp"

namespace game {

namespace {
constexpr float unlimited = 1e8f;
// Keeps the "anything in front" ray from reaching the button's own face.
constexpr float in_front_margin = 0.01f;
// The animation compares seconds against a float duration.
constexpr double clock_slack = 1e-6;
constexpr int mouse_finger = -1;
constexpr double held_scale = 0.9, held_scale_seconds = 0.1;
}  // namespace

void hold_pressed(engine::GameObject& button) {
    engine::tween::scale_to(
        button,
        {.x = held_scale, .y = held_scale, .z = held_scale, .time = held_scale_seconds, .ease = engine::Ease::EaseOutQuad});
}

void SpriteButton::reflect(engine::ClassBuilder<SpriteButton>& c) {
    c.field("viewCamera", &SpriteButton::viewCamera)
        .field("ObjectNumber", &SpriteButton::ObjectNumber)
        .field("buttonDownSprite", &SpriteButton::buttonDownSprite)
        .field("buttonUpSprite", &SpriteButton::buttonUpSprite)
        .field("buttonPressedSprite", &SpriteButton::buttonPressedSprite)
        .field("buttonDownSound", &SpriteButton::buttonDownSound)
        .field("buttonUpSound", &SpriteButton::buttonUpSound)
        .field("buttonPressedSound", &SpriteButton::buttonPressedSound)
        .field("targetObject", &SpriteButton::targetObject)
        .field("TouchDown", &SpriteButton::TouchDown)
        .field("TouchUp", &SpriteButton::TouchUp)
        .field("targetScale", &SpriteButton::targetScale)
        .field("scaleTime", &SpriteButton::scaleTime)
        .field("pressedWaitTime", &SpriteButton::pressedWaitTime)
        .method("UpdateSpriteIds", &SpriteButton::UpdateSpriteIds)
        .named_calls(&SpriteButton::named_calls);
}

std::vector<engine::NamedCall> SpriteButton::named_calls() const {
    return {{"TouchDown", TouchDown, targetObject.get(), "targetObject"},
            {"TouchUp", TouchUp, targetObject.get(), "targetObject", ObjectNumber != 0}};
}

// ----------------------------------------------------------------------------
// Set-up
// ----------------------------------------------------------------------------

// A press cut short by deactivating the object leaves the held flag set.
void SpriteButton::on_enable() { buttonDown = cancelled = false; }

void SpriteButton::start() {
    if (!viewCamera) find_camera();
    sprite = game_object().get_ref<engine::Sprite>();
    if (sprite) UpdateSpriteIds();
    if (!game_object().try_get<engine::Collider>()) fit_collider();
    add_sound_source();
}

// The nearest camera up the object's parents, else the main camera. With
// none the button stays unset and every press test stops at its ray.
void SpriteButton::find_camera() {
    for (engine::GameObject* o = &game_object(); o != nullptr; o = o->parent())
        if (auto camera = o->get_ref<engine::Camera>()) {
            viewCamera = camera;
            return;
        }
    if (engine::Camera* camera = engine().main_camera())
        viewCamera = engine::Ref<engine::Camera>(std::static_pointer_cast<engine::Camera>(camera->shared_from_this()));
}

// A thin box over the picture, at the object's own scale 1; it scales with
// the object. Without a sprite the box keeps its default size.
void SpriteButton::fit_collider() {
    auto& box = game_object().add<engine::BoxCollider>();
    if (const engine::Sprite* s = sprite.get()) {
        box.size = {s->size.x, s->size.y, 0.2f};
        box.center = {(0.5f - s->pivot.x) * s->size.x, (0.5f - s->pivot.y) * s->size.y, 0};
    } else {
        box.size.z = 0.2f;
    }
}

void SpriteButton::add_sound_source() {
    const bool has_clip = !buttonDownSound.empty() || !buttonPressedSound.empty() || !buttonUpSound.empty();
    if (!has_clip || game_object().try_get<engine::SoundSource>()) return;
    game_object().add<engine::SoundSource>().play_on_awake = false;
}

void SpriteButton::UpdateSpriteIds() {
    const auto id_of = [this](const std::string& name) { return name.empty() ? -1 : sprite->frame_id(name); };
    buttonDownSpriteId = id_of(buttonDownSprite);
    buttonUpSpriteId = id_of(buttonUpSprite);
    buttonPressedSpriteId = id_of(buttonPressedSprite);
}

// ----------------------------------------------------------------------------
// New presses
// ----------------------------------------------------------------------------

void SpriteButton::update() {
    if (buttonDown) return;
    if (input().multi_touch_enabled()) {
        for (int i = 0; i < input().touch_count(); ++i) {
            const engine::Touch& touch = input().touch(i);
            if (touch.phase == engine::TouchPhase::Began && lands_on_button(touch.position)) {
                start_sequence(press(touch.finger_id), "press");
                return;
            }
        }
    }
    // The platform also reports the first finger as mouse button 0.
    if (input().mouse_button_down(0) && lands_on_button(input().mouse_position()))
        start_sequence(press(mouse_finger), "press");
}

bool SpriteButton::lands_on_button(const engine::Vec2& screen) const {
    const auto distance = own_collider_hit(screen, unlimited);
    if (!distance) return false;
    const engine::Ray ray = viewCamera->screen_point_to_ray(screen);
    return !engine().physics().raycast(ray, *distance - in_front_margin);
}

std::optional<float> SpriteButton::own_collider_hit(const engine::Vec2& screen, float max_distance) const {
    const engine::Ray ray = viewCamera->screen_point_to_ray(screen);
    return game_object().get<engine::Collider>().raycast(ray, max_distance);
}

std::optional<engine::Vec2> SpriteButton::pointer_of(int finger_id) const {
    if (finger_id == mouse_finger) {
        if (!input().mouse_button(0)) return std::nullopt;
        return input().mouse_position();
    }
    const engine::Touch* touch = input().find_touch(finger_id);
    if (!touch || touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled)
        return std::nullopt;
    return touch->position;
}

// ----------------------------------------------------------------------------
// The press
// ----------------------------------------------------------------------------

engine::Sequence SpriteButton::press(int finger_id) {
    buttonDown = true;
    const unsigned this_press = ++presses_;
    bool over = true;
    const engine::Vec3 rest_scale = game_object().local_scale();

    if (animates()) co_await animate_scale(rest_scale, 1, targetScale);
    play(buttonDownSound);
    show_frame(buttonDownSpriteId);
    if (!TouchDown.empty() && targetObject) send_message(*targetObject, TouchDown);
    ButtonDownEvent.fire(*this);

    for (;;) {
        const auto pointer = pointer_of(finger_id);
        if (!pointer) break;
        const bool hit = !cancelled && own_collider_hit(*pointer, unlimited).has_value();
        if (over && !hit) {
            // The button stays held until this press ends, so that a second
            // finger cannot start a second press (and a second TouchDown).
            if (animates()) co_await animate_scale(rest_scale, targetScale, 1);
            play(buttonUpSound);
            show_frame(buttonUpSpriteId);
            ButtonUpEvent.fire(*this);
            over = false;
        } else if (!over && hit) {
            if (animates()) co_await animate_scale(rest_scale, 1, targetScale);
            play(buttonDownSound);
            show_frame(buttonDownSpriteId);
            ButtonDownEvent.fire(*this);
            over = true;
        }
        if (over) ButtonAutoFireEvent.fire(*this);
        co_await engine::next_frame();
    }

    if (over) {
        if (animates()) co_await animate_scale(rest_scale, targetScale, 1);
        play(buttonPressedSound);
        show_frame(buttonPressedSpriteId);
        if (targetObject && !TouchUp.empty()) {
            if (ObjectNumber != 0) send_message(*targetObject, TouchUp, ObjectNumber);
            else send_message(*targetObject, TouchUp);
        }
        ButtonUpEvent.fire(*this);
        ButtonPressedEvent.fire(*this);
        // The tap is complete: the pressed frame stays for its wait, but the
        // button is free at once, so that a finger landing on it again (a
        // child grabbing an object again right after a miss) starts a new
        // press just like the first one; that press shows its own frames.
        buttonDown = false;
        // The release method may have hidden the button; then nothing is left to show.
        if (game_object().is_live()) co_await wait(pressedWaitTime);
        if (presses_ == this_press) show_frame(buttonUpSpriteId);
        co_return;
    }
    buttonDown = cancelled = false;
}

engine::Sequence SpriteButton::animate_scale(engine::Vec3 rest_scale, float from, float to) {
    const double started = now();
    for (;;) {
        const double t = now() - started;
        if (t + clock_slack >= scaleTime) break;
        const float progress = std::clamp(static_cast<float>(t / scaleTime), 0.0f, 1.0f);
        game_object().set_local_scale(rest_scale * engine::lerp(from, to, progress));
        co_await engine::next_frame();
    }
    game_object().set_local_scale(rest_scale * to);
}

// The button's own times go by its object's clock, so that a window and a
// headless run see the same frames and a held stage holds its buttons; with
// "button_game_clock" off they count real seconds.
bool SpriteButton::on_real_time() const { return !engine().settings().flag("button_game_clock", true); }

double SpriteButton::now() const { return on_real_time() ? real_time() : clock_time(); }

engine::WaitAwaiter SpriteButton::wait(double seconds) const {
    return on_real_time() ? engine::wait_real_seconds(seconds) : engine::wait_seconds(seconds);
}

void SpriteButton::play(const engine::AudioClip& clip) {
    if (clip.empty()) return;
    if (auto* source = game_object().try_get<engine::SoundSource>()) source->play_once(clip);
}

// The sprite may be gone when the release method destroyed the button.
void SpriteButton::show_frame(int frame_id) {
    if (frame_id == -1) return;
    if (engine::Sprite* s = sprite.get()) s->set_frame(frame_id);
}

// ----------------------------------------------------------------------------
// Event hooks
// ----------------------------------------------------------------------------

SpriteButton::Listeners& SpriteButton::listeners(Event event) {
    switch (event) {
        case Event::Pressed: return ButtonPressedEvent;
        case Event::AutoFire: return ButtonAutoFireEvent;
        case Event::Down: return ButtonDownEvent;
        case Event::Up: return ButtonUpEvent;
    }
    return ButtonPressedEvent;
}

SpriteButton::Listeners::Id SpriteButton::subscribe(Event event, Listeners::Listener listener) {
    return listeners(event).subscribe(std::move(listener));
}

void SpriteButton::unsubscribe(Event event, Listeners::Id id) { listeners(event).unsubscribe(id); }

}  // namespace game
