#include "app/autoplay/guide_sight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/media/draw_list.hpp"
#include "engine/physics/collider.hpp"
#include "game/flow/drag_hint.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/input/sprite_button.hpp"

namespace autoplay {

namespace {

// Two buttons closer than this are at the same place; the arrow counts as
// in the same place while it bobs (by up to 0.2) round it.
constexpr float same_button_place = 0.05f;

// The part of the world the main camera shows, or nothing without one.
struct View {
    engine::Vec3 eye;
    float half_width, half_height;

    bool shows(const engine::Vec3& point, float reach = 0) const {
        return std::abs(point.x - eye.x) < half_width + reach && std::abs(point.y - eye.y) < half_height + reach;
    }
};

std::optional<View> view_of(const engine::Engine& engine) {
    const engine::DrawList drawn = engine::build_draw_list(engine);
    if (!drawn.has_camera) return std::nullopt;
    const engine::Vec2 screen = engine.screen_size();
    return View{drawn.eye, drawn.half_height * screen.x / screen.y, drawn.half_height};
}

// The arrow points from its origin (the middle of its picture's upper edge)
// to its tip.
void read_arrow(const engine::Engine& engine, const View& view, Sight& sight) {
    const std::optional<engine::Vec3> tip = game::arrow::tip(engine);
    if (!tip || !view.shows(*tip)) return;
    sight.arrow_tip = engine::Vec3{tip->x, tip->y, 0};
    const engine::Vec3 origin = engine.find_active("arrow").position();
    const float length = distance_in_plane(*tip, origin);
    if (length > 0) sight.arrow_direction = {(tip->x - origin.x) / length, (tip->y - origin.y) / length, 0};
}

void read_hint(const engine::Engine& engine, Sight& sight) {
    const engine::GameObject* carrier = engine.find_active_or_null(game::DragHint::object_name);
    const auto* hint = carrier ? carrier->try_get<game::DragHint>() : nullptr;
    if (hint && hint->is_live() && hint->given) sight.hint = HintWay{hint->start, hint->end, hint->shape};
}

std::vector<engine::Vec3> live_buttons(const engine::Engine& engine, const View& view) {
    std::vector<engine::Vec3> found;
    for (const auto& object : engine.objects()) {
        // What is on the UI clock (the pause button and its panel) lies over
        // the play: it leads nowhere in the game.
        if (!object->is_live() || object->clock() == engine::Clock::Ui) continue;
        const auto* button = object->try_get<game::SpriteButton>();
        const auto* collider = object->try_get<engine::Collider>();
        if (!button || !button->is_live() || !collider || !collider->is_live()) continue;
        const engine::Vec3 centre = collider->world_bounds().center();
        if (view.shows(centre)) found.push_back({centre.x, centre.y, 0});
    }
    return found;
}

bool same_place_or_none(const std::optional<engine::Vec3>& a, const std::optional<engine::Vec3>& b, float near) {
    if (!a || !b) return !a && !b;
    return distance_in_plane(*a, *b) < near;
}

}  // namespace

float distance_in_plane(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Sight look(const engine::Engine& engine) {
    const std::optional<View> view = view_of(engine);
    if (!view) return {};
    Sight sight;
    read_arrow(engine, *view, sight);
    read_hint(engine, sight);
    sight.live_buttons = live_buttons(engine, *view);
    return sight;
}

std::optional<engine::Vec3> pointed_at(const Sight& sight, float past) {
    if (!sight.arrow_tip) return std::nullopt;
    return *sight.arrow_tip + sight.arrow_direction * past;
}

bool same_sight(const Sight& a, const Sight& b) {
    if (!same_place_or_none(a.arrow_tip, b.arrow_tip, same_arrow_place) ||
        a.live_buttons.size() != b.live_buttons.size())
        return false;
    return std::equal(a.live_buttons.begin(), a.live_buttons.end(), b.live_buttons.begin(),
                      [](const engine::Vec3& p, const engine::Vec3& q) {
                          return distance_in_plane(p, q) < same_button_place;
                      });
}

}  // namespace autoplay
