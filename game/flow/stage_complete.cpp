/*
 * Ends a stage by looking up its scene objects by name and setting each one going. The slide is a
 * tween, so particles and sound start while the button is still moving.
 */
#include "game/flow/stage_complete.hpp"

#include "engine/media/particles.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/flow/sound_objects.hpp"

namespace game::flourish {

void slide_in_next_button(engine::Engine& e, std::optional<float> time) {
    // With no time given, the default of an empty TweenRequest is used, as if the field had been
    // left out.
    engine::tween::move_to(e.find_active("NxtBtn"),
                           {.x = 4, .time = time.value_or(engine::TweenRequest{}.time), .ease = engine::Ease::Linear});
}

void start_particles(engine::Engine& e) { e.find_active("EndPar").get<engine::ParticleEffect>().play(); }

void play_sound(engine::Engine& e) { play_sound_of(e, "EndSound"); }

void stage_complete(engine::Engine& e, std::optional<float> time) {
    arrow::retire(e);
    slide_in_next_button(e, time);
    start_particles(e);
    play_sound(e);
}

}  // namespace game::flourish
