#include "game/stages/scene5/collision_script_scene5.hpp"

#include "game/flow/guide_arrow.hpp"
#include "game/flow/sound_objects.hpp"
#include "game/flow/stage_complete.hpp"
#include "game/input/collision_script.hpp"
#include "game/input/set_down.hpp"

namespace game {

namespace {
enum Layer { in_bowl = 0, stream = 1, in_tin = 2 };

// Where the bowl is put down, above the tin, and where it slides to after.
const engine::Vec3 pouring_place{1.77f, 0.5f, 0};
constexpr float aside_x = 3.67f, aside_y = -1.56f;

// The timeline, in seconds from the drop.
constexpr double batter_leaves_bowl_at = 0.2;
constexpr double stream_starts_at = 0.2;
constexpr double batter_spreads_at = 0.5;
constexpr double bowl_turns_back_at = 1.0;
constexpr double stream_stops_at = 1.0;
constexpr double bowl_slides_aside_at = 2.5;
constexpr double stage_complete_after = 5;

// The bowl's world angle while it pours, and once it has turned back.
constexpr float pouring_angle = 0;
constexpr float turned_back_angle = -66.485f;

constexpr float parked_arrow_y = 0.55f;
constexpr int next_scene = 6;
}  // namespace

void CollisionScriptScene5::reflect(engine::ClassBuilder<CollisionScriptScene5>& c) {
    c.field("layers", &CollisionScriptScene5::layers)
        .method("move", &CollisionScriptScene5::move)
        .method("nxtbtn", &CollisionScriptScene5::nxtbtn);
}

void CollisionScriptScene5::on_trigger_enter(engine::Collider& other) {
    if (other.is_2d()) return;  // the stage's zone and bowl are 3D
    zone::trace_zone(*this);
    engine::GameObject& entering = other.game_object();
    zone::trace_entry(*this, entering);
    if (!set_down(entering, pouring_place)) return;
    if (entering.name() == "mixBaowl") pour(entering);
}

void CollisionScriptScene5::pour(engine::GameObject& bowl) {
    using namespace engine::tween;
    rotate_to(bowl, {{"z", pouring_angle}, {"time", 1.0}, {"easeType", "easeOutElastic"}});
    scale_to(engine::element(layers, in_bowl), {{"y", 0}, {"delay", batter_leaves_bowl_at}});
    scale_to(engine::element(layers, stream), {{"y", 1.0}, {"delay", stream_starts_at}});
    scale_to(engine::element(layers, in_tin), {{"x", 1.0}, {"delay", batter_spreads_at}});
    rotate_to(bowl, {{"z", turned_back_angle}, {"delay", bowl_turns_back_at}, {"time", 1.0}, {"easeType", "easeOutElastic"}});
    scale_to(engine::element(layers, stream), {{"y", 0}, {"delay", stream_stops_at}});
    move_to(bowl, {{"x", aside_x},
                   {"y", aside_y},
                   {"islocal", true},
                   {"delay", bowl_slides_aside_at},
                   {"time", 1.0},
                   {"easeType", "linear"}});
    invoke(&CollisionScriptScene5::move, stage_complete_after);
    arrow::park(engine(), parked_arrow_y);
    // Last, so that a scene without the sound still pours and completes.
    play_sound_of(engine(), "PourSound");
}

void CollisionScriptScene5::move() { flourish::stage_complete(engine()); }

void CollisionScriptScene5::nxtbtn() { load_scene(next_scene); }

}  // namespace game
