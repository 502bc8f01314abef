/*
 * Answers taps on the oven window while Scene6's countdown is above zero. `update` switches the
 * collider to match and derives the flare's alpha from the time since the last tap, so `on_press`
 * only has to reset that time.
 */
#include "game/stages/scene6/oven_window.hpp"

#include <algorithm>

#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/flow/guide_hints.hpp"
#include "game/input/not_ready.hpp"
#include "game/stages/scene6/scene6.hpp"

namespace game {

void OvenWindow::reflect(engine::ClassBuilder<OvenWindow>& c) {
    c.field("oven", &OvenWindow::oven)
        .field("tin", &OvenWindow::tin)
        .field("flare", &OvenWindow::flare)
        .field("flareAlpha", &OvenWindow::flareAlpha);
}

bool OvenWindow::baking() const { return guide_hints_on(engine()) && oven->t > 0; }

void OvenWindow::update() {
    game_object().get<engine::Collider>().set_enabled(baking());
    since_tap_ += delta_time();
    // Linear fade: 0.3 s after a tap `left` is 0.5, so a flareAlpha of 0.6 gives 0.3; from 0.6 s
    // on it is 0.
    const double left = std::max(0.0, 1 - since_tap_ / flare_seconds);
    flare->get<engine::Sprite>().tint.a = flareAlpha * static_cast<float>(left);
}

void OvenWindow::on_press() {
    if (!baking()) return;
    since_tap_ = 0;
    NotReadyWobble::wobble(*tin);
    game_object().get<engine::SoundSource>().play();
}

}  // namespace game
