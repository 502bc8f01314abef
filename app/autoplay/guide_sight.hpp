#pragma once
// What the screen shows a child who cannot read, and nothing more: where
// the guide arrow's tip points, the way the drag hint's hand goes while it
// shows, and where the buttons a tap would take are.
// The guide follower decides every touch from this alone; it never reads an
// object's name, a scene file or a script.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/engine.hpp"
#include "game/flow/hint_path.hpp"

namespace autoplay {

// The drag hint's hand: from where, to where, and the work it shows there.
struct HintWay {
    engine::Vec3 start, end;
    game::HintShape shape;
};

struct Sight {
    // The world point the guide arrow's tip points at, while the arrow is in
    // view and not fully transparent.
    std::optional<engine::Vec3> arrow_tip;
    // Which way the arrow points there (a unit vector in the plane).
    engine::Vec3 arrow_direction{0, -1, 0};
    // The drag hint, while it is given.
    std::optional<HintWay> hint;
    // The centres of the buttons in view that would take a tap now (the
    // controls laid over the play, on the UI clock, aside).
    std::vector<engine::Vec3> live_buttons;
};

Sight look(const engine::Engine& engine);

// Where a finger touches what the arrow points at: `past` beyond the tip,
// the way it points. Nothing while no arrow shows.
std::optional<engine::Vec3> pointed_at(const Sight& sight, float past = 0);

// The arrow is still at a place while its tip stays this near it.
inline constexpr float same_arrow_place = 0.3f;

float distance_in_plane(const engine::Vec3& a, const engine::Vec3& b);

// Whether two looks show the same: the arrow at the same place (or none
// in both) and the same buttons. The hint comes and goes by itself, so it
// does not count.
bool same_sight(const Sight& a, const Sight& b);

}  // namespace autoplay
