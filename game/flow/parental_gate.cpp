#include "game/flow/parental_gate.hpp"

#include <algorithm>

#include "game/flow/gate_words.hpp"
#include "game/flow/panel_parts.hpp"
#include "game/flow/shell_controls.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

namespace {
constexpr const char* gate_name = "ParentalGate";
constexpr std::size_t digits_to_tap = 3;

// World units, from the panel's centre.
const engine::Vec2 panel_size{6.2f, 5.4f};
constexpr float title_y = 2.05f, prompt_y = 1.45f;
constexpr float title_font = 0.45f, prompt_font = 0.36f, key_font = 0.55f;
constexpr float key_size = 0.95f, key_spacing = 1.15f, top_key_row_y = 0.52f;
const engine::Vec2 close_at{2.62f, 2.22f};
constexpr float close_size = 0.9f;
// The widths the words may take, centred: the title ends short of the
// close button, the prompt inside the panel's border. A letter of the bold
// font is about 0.62 of the font size wide.
constexpr float title_room = 4.1f, prompt_room = 5.5f, letter_width = 0.62f;

// Words too long for their room at the usual size are set smaller (some
// languages say it in more letters than others).
float font_to_fit(const std::string& utf8, float usual, float room) {
    const auto letters = std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; });
    return std::min(usual, room / (letter_width * float(letters)));
}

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

// The keypad reads like a phone's: 1 2 3 on top, 7 8 9 at the bottom.
void add_keys(engine::Engine& e, engine::GameObject& gate, engine::GameObject& panel) {
    for (int n = 1; n <= 9; ++n) {
        const float column = float((n - 1) % 3 - 1), row = float((n - 1) / 3);
        engine::GameObject& key =
            panel_part(e, "GateKey" + std::to_string(n), panel, {column * key_spacing, top_key_row_y - row * key_spacing});
        add_picture(key, "art/common/gate_key.svg", {key_size, key_size});
        add_button(key, gate, "digit", n);
        add_label(panel_part(e, "GateKeyLabel", key, {0, 0}), std::to_string(n), key_font);
    }
}
}  // namespace

void ParentalGate::reflect(engine::ClassBuilder<ParentalGate>& c) {
    c.method("digit", &ParentalGate::digit).method("close", &ParentalGate::close);
}

void ParentalGate::ask(engine::Engine& e, const std::string& address) {
    if (showing(e)) return;
    engine::GameObject* placed = object_before_camera(e, gate_name, "the grown-up check on; the address stays closed");
    if (!placed) return;
    engine::GameObject& gate = *placed;
    add_veil(gate);
    auto& script = gate.add<ParentalGate>();
    script.address_ = address;
    script.answer_ = pick_digits(e.random());

    engine::GameObject& panel = panel_part(e, "GatePanel", gate, {0, 0});
    add_picture(panel, "art/common/gate_panel.svg", panel_size);
    const GateWords& words = gate_words_for(e.settings().text("language", "en"));
    const std::string prompt = gate_prompt(words, script.answer_);
    add_label(panel_part(e, "GateTitle", panel, {0, title_y}), words.title, font_to_fit(words.title, title_font, title_room));
    add_label(panel_part(e, "GatePrompt", panel, {0, prompt_y}), prompt, font_to_fit(prompt, prompt_font, prompt_room));
    add_keys(e, gate, panel);
    engine::GameObject& close = panel_part(e, "GateClose", panel, close_at);
    add_picture(close, "art/common/close_button.svg", {close_size, close_size});
    add_button(close, gate, "close");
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

// The Back key leaves the check, as it leaves any panel. With the pause
// panel's controls the check takes the press for itself, so no other panel
// sees it; without them it waits for the key to be let go, so that the same
// press does not go on to call in the exit panel on its next frame.
void ParentalGate::update() {
    if (pause_panel_on(engine())) {
        if (input().take_back_key_press()) close();
    } else if (input().back_key()) {
        back_held_ = true;
    } else if (back_held_) {
        close();
    }
}

}  // namespace game
