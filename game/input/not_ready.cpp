#include "game/input/not_ready.hpp"

#include <cmath>
#include <numbers>

#include "engine/physics/collider.hpp"

namespace game {

namespace {
// A quick shake that dies away: three swings in under half a second.
constexpr double wobble_seconds = 0.4;
constexpr double swings = 3;
constexpr float widest_turn = 8;  // degrees
}  // namespace

void answer_presses_not_ready(engine::Engine& e) { e.set_unanswered_press(NotReadyWobble::wobble); }

// A drop zone under the finger is not something to press: it stays still.
void NotReadyWobble::wobble(engine::GameObject& object) {
    const auto* collider = object.try_get<engine::Collider>();
    if (!collider || collider->is_trigger) return;
    if (object.try_get<NotReadyWobble>()) return;
    if (object.engine().tweens().count(object) > 0) return;
    object.add<NotReadyWobble>();
}

void NotReadyWobble::start() { rest_turn = game_object().local_rotation(); }

void NotReadyWobble::update() {
    elapsed += delta_time();
    if (elapsed >= wobble_seconds) {
        game_object().set_local_rotation(rest_turn);
        destroy(*this);
        return;
    }
    const double progress = elapsed / wobble_seconds;
    const double swing = std::sin(2 * std::numbers::pi * swings * progress) * (1 - progress);
    game_object().set_local_rotation(rest_turn + engine::Vec3{0, 0, widest_turn * static_cast<float>(swing)});
}

}  // namespace game
