#include "game/flow/parental_gate.hpp"

#include <algorithm>
#include <array>

#include "engine/media/camera.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

namespace {
constexpr const char* gate_name = "ParentalGate";
constexpr std::size_t digits_to_tap = 3;
constexpr std::array<const char*, 10> digit_words = {"zero", "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};

// In front of everything a scene holds (its loading overlay included), and
// still in front of the camera.
constexpr float in_front_of_camera = 1.5f;
// Each layer of the panel a little nearer the camera than the one under it.
constexpr float layer_step = 0.1f;

// World units, from the panel's centre.
const engine::Vec2 veil_size{12, 7};
const engine::Vec2 panel_size{6.2f, 5.4f};
constexpr float title_y = 2.05f, prompt_y = 1.45f;
constexpr float title_font = 0.45f, prompt_font = 0.36f, key_font = 0.55f;
constexpr float key_size = 0.95f, key_spacing = 1.15f, top_key_row_y = 0.52f;
const engine::Vec2 close_at{2.62f, 2.22f};
constexpr float close_size = 0.9f;
const engine::Color veil_tint{1, 1, 1, 0.55f};
const engine::Color ink{0.29f, 0.17f, 0.1f, 1};

const engine::AudioClip key_down{"sounds/button_down.wav"};
const engine::AudioClip key_pressed{"sounds/button_pressed.wav"};

std::vector<int> pick_digits(engine::Random& random) {
    std::vector<int> pool = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> picked;
    while (picked.size() < digits_to_tap) {
        const auto index = std::min(pool.size() - 1, static_cast<std::size_t>(random.value() * float(pool.size())));
        picked.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return picked;
}

std::string prompt_for(const std::vector<int>& digits) {
    std::string prompt = "Tap";
    for (std::size_t i = 0; i < digits.size(); ++i) prompt += std::string(i == 0 ? " " : ", ") + digit_words.at(digits[i]);
    return prompt;
}

engine::GameObject& part(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                         int layer) {
    engine::GameObject& o = e.create_object(name, &parent);
    o.set_local_position({at.x, at.y, -layer_step * float(layer)});
    return o;
}

engine::Sprite& picture(engine::GameObject& o, const char* image, engine::Vec2 size) {
    auto& sprite = o.add<engine::Sprite>();
    sprite.image = image;
    sprite.size = size;
    return sprite;
}

void label(engine::GameObject& o, std::string text, float font_size) {
    auto& t = o.add<engine::Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.color = ink;
}

void button(engine::GameObject& o, engine::GameObject& gate, const char* method, int number) {
    auto& b = o.add<SpriteButton>();
    b.targetObject = gate.ref();
    b.TouchUp = method;
    b.ObjectNumber = number;
    b.buttonDownSound = key_down;
    b.buttonPressedSound = key_pressed;
}

// The keypad reads like a phone's: 1 2 3 on top, 7 8 9 at the bottom.
void add_keys(engine::Engine& e, engine::GameObject& gate, engine::GameObject& panel) {
    for (int n = 1; n <= 9; ++n) {
        const float column = float((n - 1) % 3 - 1), row = float((n - 1) / 3);
        engine::GameObject& key =
            part(e, "GateKey" + std::to_string(n), panel, {column * key_spacing, top_key_row_y - row * key_spacing}, 1);
        picture(key, "art/common/gate_key.svg", {key_size, key_size});
        button(key, gate, "digit", n);
        label(part(e, "GateKeyLabel", key, {0, 0}, 1), std::to_string(n), key_font);
    }
}
}  // namespace

void ParentalGate::reflect(engine::ClassBuilder<ParentalGate>& c) {
    c.method("digit", &ParentalGate::digit).method("close", &ParentalGate::close);
}

void ParentalGate::ask(engine::Engine& e, const std::string& address) {
    if (showing(e)) return;
    const engine::Camera* camera = e.main_camera();
    if (!camera) {
        e.log_error("no camera to show the grown-up check on; the address stays closed");
        return;
    }
    const engine::Vec3 eye = camera->game_object().position();

    engine::GameObject& gate = e.create_object(gate_name);
    gate.set_position({eye.x, eye.y, eye.z + in_front_of_camera});
    picture(gate, "art/common/gate_veil.svg", veil_size).tint = veil_tint;
    gate.add<engine::BoxCollider>().size = {veil_size.x, veil_size.y, 0.2f};
    auto& script = gate.add<ParentalGate>();
    script.address_ = address;
    script.answer_ = pick_digits(e.random());

    engine::GameObject& panel = part(e, "GatePanel", gate, {0, 0}, 1);
    picture(panel, "art/common/gate_panel.svg", panel_size);
    label(part(e, "GateTitle", panel, {0, title_y}, 1), "Ask a grown-up", title_font);
    label(part(e, "GatePrompt", panel, {0, prompt_y}, 1), prompt_for(script.answer_), prompt_font);
    add_keys(e, gate, panel);
    engine::GameObject& close = part(e, "GateClose", panel, close_at, 1);
    picture(close, "art/common/close_button.svg", {close_size, close_size});
    button(close, gate, "close", 0);
}

void ParentalGate::digit(int n) {
    if (answer_.at(entered_) != n) {
        close();
        return;
    }
    if (++entered_ < answer_.size()) return;
    const std::string address = address_;
    close();
    engine().open_url(address);
}

void ParentalGate::close() { destroy(game_object()); }

bool ParentalGate::showing(const engine::Engine& e) { return e.find_active_or_null(gate_name) != nullptr; }

// The Back key leaves the check, as it leaves any panel: when it is let go,
// so that the same press does not go on to call in another panel.
void ParentalGate::update() {
    if (input().back_key()) back_held_ = true;
    else if (back_held_) close();
}

}  // namespace game
