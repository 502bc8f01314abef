/*
 * One clock, the seconds since the hint was given, decides where the hand is and whether it shows.
 * Giving or taking away a hint places the hand at once; update advances the clock only while a
 * hint is given.
 */
#include "game/flow/drag_hint.hpp"

#include <cmath>

#include "engine/media/sprite.hpp"
#include "game/flow/drag_goal.hpp"

namespace game {

void DragHint::give(const DragGoal& goal) {
    const std::string& name = goal.game_object().name();
    const bool same = given && object == name;
    given = true;
    object = name;
    start = goal.start_place();
    end = goal.end_place();
    shape = goal.shape;
    // Keeping the clock for the same name lets repeated calls leave the hand's trip unbroken.
    if (!same) since_given_ = 0;
    place_hand();
}

void DragHint::take_away() {
    given = false;
    progress = 0;
    since_given_ = 0;
    place_hand();
}

void DragHint::update() {
    if (!given) return;
    since_given_ += delta_time();
    place_hand();
}

void DragHint::place_hand() {
    // A cycle lasts 3.4 s: at 4.2 s the hand is 0.8 s into its second trip, so progress is 0.5.
    const double in_cycle = std::fmod(since_given_, travel_seconds + pause_seconds);
    const bool travelling = given && in_cycle < travel_seconds;
    progress = travelling ? static_cast<float>(in_cycle / travel_seconds) : 0;
    game_object().get<engine::Sprite>().tint.a = travelling ? 1 : 0;
    if (!travelling) return;
    const engine::Vec3 at = hint_point(shape, start, end, progress);
    game_object().set_position({at.x, at.y, game_object().position().z});
}

}  // namespace game
