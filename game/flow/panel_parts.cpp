/*
 * Builds panels out of small pieces: object_before_camera places the root, panel_part hangs
 * children on it, and the add_ functions put a picture, label, button or veil on an object that
 * already exists. Nothing is remembered here, so the caller owns the root and closes the panel by
 * destroying it.
 */
#include "game/flow/panel_parts.hpp"

#include "engine/media/backdrop.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/collider.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

namespace {
constexpr float in_front_of_camera = 1.5f;
const engine::Color ink{0.29f, 0.17f, 0.1f, 1};
// World units, from the veil's centre: past the view's edges.
const engine::Vec2 veil_size{12, 7};
const engine::Color veil_tint{1, 1, 1, 0.55f};
const engine::AudioClip click_down{"sounds/button_down.wav"};
const engine::AudioClip click_pressed{"sounds/button_pressed.wav"};
}  // namespace

engine::GameObject* object_before_camera(engine::Engine& e, const std::string& name, const char* what,
                                         engine::GameObject* parent, float nearer) {
    const engine::Camera* camera = e.main_camera();
    if (!camera) {
        // The caller gets null and must give up before adding anything, as the pause panel and the
        // grown-up check do.
        e.log_error(std::string("no camera to show ") + what);
        return nullptr;
    }
    const engine::Vec3 eye = camera->game_object().position();
    engine::GameObject& o = e.create_object(name, parent);
    // Smaller z is nearer the camera. With nearer = 0.3 the object stands 1.2 units in front of
    // it; nearer must stay below 1.5 or the object reaches the camera.
    o.set_position({eye.x, eye.y, eye.z + in_front_of_camera - nearer});
    return &o;
}

engine::GameObject& panel_part(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                               int layer) {
    engine::GameObject& o = e.create_object(name, &parent);
    // Steps add up through nested parents: a label on a key on a board on the veil lies 0.3 in
    // front of the veil.
    o.set_local_position({at.x, at.y, -panel_layer_step * float(layer)});
    return o;
}

void add_veil(engine::GameObject& o) {
    add_picture(o, "art/common/gate_veil.svg", veil_size).tint = veil_tint;
    o.add<engine::BoxCollider>().size = {veil_size.x, veil_size.y, 0.2f};
    o.add<engine::Backdrop>();
}

// The sprite is returned so that the caller can set more on it, as add_veil does with the tint.
engine::Sprite& add_picture(engine::GameObject& o, const std::string& image, engine::Vec2 size) {
    auto& sprite = o.add<engine::Sprite>();
    sprite.image = image;
    sprite.size = size;
    return sprite;
}

void add_label(engine::GameObject& o, std::string text, float font_size) {
    auto& t = o.add<engine::Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.color = ink;
}

void add_button(engine::GameObject& o, engine::GameObject& target, const char* method, int number) {
    auto& b = o.add<SpriteButton>();
    b.targetObject = target.ref();
    b.TouchUp = method;
    b.ObjectNumber = number;
    b.buttonDownSound = click_down;
    b.buttonPressedSound = click_pressed;
}

}  // namespace game
