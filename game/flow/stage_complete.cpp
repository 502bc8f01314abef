#include "game/flow/stage_complete.hpp"

#include "engine/media/particles.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/flow/sound_objects.hpp"

namespace game::flourish {

void slide_in_next_button(engine::Engine& e, std::optional<float> time) {
    engine::TweenArgs args{{"x", 4.0}};
    if (time) args.push_back({"time", *time});
    args.push_back({"easeType", "linear"});
    engine::tween::move_to(e.find_active("NxtBtn"), args);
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
