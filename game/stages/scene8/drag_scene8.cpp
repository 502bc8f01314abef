#include "game/stages/scene8/drag_scene8.hpp"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/media/sprite.hpp"
#include "game/flow/guide_arrow.hpp"
#include "game/input/tool_area.hpp"
#include "game/stages/scene8/arrow_spots.hpp"
#include "game/stages/scene8/menu_checks.hpp"
#include "game/stages/scene8/scene8.hpp"

namespace game {

namespace {
const std::vector<NamedArrowSteps> arrow_steps = {
    // While held the arrow shows the cake; it stays there when let go.
    {"leveler", scene8::over_cake, std::nullopt},
};

constexpr float panel_bottom = 0;

// Where the leveler's origin must be to work on the cake.
constexpr ToolArea cake_area{-1.29f, 1.56f, -1.67f, 0.11f};

std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

void DragScene8::reflect(engine::ClassBuilder<DragScene8>& c) {
    c.field("s8", &DragScene8::s8)
        .json_field("scrollTop", &DragScene8::parse_scroll_top)
        .scene_check(&DragScene8::scene_problems);
}

void DragScene8::parse_scroll_top(const nlohmann::json& j) {
    if (!j.is_number() || j.get<double>() < panel_bottom)
        throw std::runtime_error("scrollTop must be a number of " + number(panel_bottom) + " or more");
    scrollTop = j.get<float>();
}

std::vector<engine::SceneProblem> DragScene8::scene_problems(const engine::LoadedObjects& objects) const {
    if (!scrollTop) return {};
    return menu_panel_problems(*this, *scrollTop, panel_bottom, objects);
}

void DragScene8::start() { DragCore::record_home(*this, POS); }

void DragScene8::update() {
    if (scrollTop && from_item_.scrolls(*this, drag_)) scroll(*scrollTop);
}

void DragScene8::on_press() {
    drag_.grab(*this);
    arrow_on_press(*this, arrow_steps);
    drag_.fire(DragEvent::Down);
}

void DragScene8::on_drag() {
    if (scrollTop) {
        scroll(*scrollTop);
    } else {
        drag_.follow(*this);
        if (game_object().name() == "leveler") level();
    }
    drag_.fire(DragEvent::Move);
}

void DragScene8::on_release() {
    DragCore::show_pointer(*this);
    if (scrollTop) {
        log("1111");
    } else {
        log("12345s");
        DragCore::return_home(*this, POS);
    }
    arrow_on_release(*this, arrow_steps);
    drag_.fire(DragEvent::Up);
}

void DragScene8::scroll(float top) {
    const float y = drag_.target(*this).y;
    log("position " + number(y));
    if (y < panel_bottom || y > top) return;
    log("inside ");
    // Across, the panel keeps its place in its menu, which may be sliding in
    // or out: only its height follows the finger.
    engine::GameObject& panel = game_object();
    panel.set_position({panel.position().x, y, 0});
    const engine::Vec3 in_menu = panel.local_position();
    panel.set_local_position({0, in_menu.y, in_menu.z});
}

void DragScene8::level() {
    if (!Scene8::isSelected) return;
    if (!cake_area.holds(game_object().position())) return;
    log("workimg");
    engine::Sprite& sofa = s8->sofaa->get<engine::Sprite>();
    // Alphas are never clamped: a faded piece ends just below 0.
    if (sofa.tint.a < 0) {
        arrow::hide(engine());
        return;
    }
    log("working....1");
    step_alpha(sofa, -tint_step);
    step_alpha(s8->sofaa->child(0).get<engine::Sprite>(), tint_step);
    // Gone with the first step; later steps find nothing to remove.
    if (engine::GameObject* first_look = find_or_null("InvisibleCake")) destroy(*first_look);
}

}  // namespace game
