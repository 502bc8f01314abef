#include "game/stages/scene8/scene8.hpp"

#include "game/flow/guide_arrow.hpp"
#include "game/flow/stage_complete.hpp"
#include "game/input/make_draggable.hpp"
#include "game/input/sprite_button.hpp"
#include "game/stages/scene8/arrow_spots.hpp"
#include "game/stages/scene8/menu_checks.hpp"

namespace game {

namespace {
// The menus slide in local x: all out within 0.3 s, then the chosen one
// back in from 0.4 s to 1.4 s.
constexpr float menu_out_x = -6, menu_in_x = -4;
constexpr float menu_out_seconds = 0.3f;
constexpr float menu_in_seconds = 1, menu_in_delay = 0.4f;

constexpr double arrow_shows_after = 3;
constexpr double final_screen_after = 2;
constexpr int final_scene = 9;

const char* const other_menu_buttons[] = {"StarpSelection", "MattSelection", "ButnySlection", "DonutSelection"};
}  // namespace

void Scene8::reflect(engine::ClassBuilder<Scene8>& c) {
    c.field("selectionMenue", &Scene8::selectionMenue)
        .field("sofaMatt", &Scene8::sofaMatt)
        .field("matt", &Scene8::matt)
        .field("straps", &Scene8::straps)
        .field("bunties", &Scene8::bunties)
        .field("donuts", &Scene8::donuts)
        .field("cake", &Scene8::cake)
        .field("sofaa", &Scene8::sofaa)
        .field("mattt", &Scene8::mattt)
        .field("straap", &Scene8::straap)
        .field("mattCollider", &Scene8::mattCollider)
        .field("strapCollider", &Scene8::strapCollider)
        .scene_check(&Scene8::scene_problems)
        .method("firstBtn", &Scene8::firstBtn)
        .method("selectionBox", &Scene8::selectionBox)
        .method("ArrowMove", &Scene8::ArrowMove)
        .method("sofaMattSelect", &Scene8::sofaMattSelect)
        .method("strapSelect", &Scene8::strapSelect)
        .method("mattSelect", &Scene8::mattSelect)
        .method("buntySelect", &Scene8::buntySelect)
        .method("donutSelect", &Scene8::donutSelect)
        .method("strapco", &Scene8::strapco)
        .method("strapup", &Scene8::strapup)
        .method("mattco", &Scene8::mattco)
        .method("mattUP", &Scene8::mattUP)
        .method("nxtbtn", &Scene8::nxtbtn)
        .method("GameEnd", &Scene8::GameEnd);
}

std::vector<engine::SceneProblem> Scene8::scene_problems(const engine::LoadedObjects& objects) const {
    return numbered_button_problems(*this,
                                    {{"firstBtn", "selectionMenue", selectionMenue.size(), false},
                                     {"selectionBox", "selectionMenue", selectionMenue.size(), false},
                                     {"sofaMattSelect", "sofaMatt", sofaMatt.size(), true},
                                     {"strapSelect", "straps", straps.size(), true},
                                     {"mattSelect", "matt", matt.size(), true},
                                     {"buntySelect", "bunties", bunties.size(), true},
                                     {"donutSelect", "donuts", donuts.size(), true}},
                                    objects);
}

// A piece already dropped onto the cake is gone; tapping the first menu
// button again unlocks what is left, without a second drag script, and still
// slides the menus.
void Scene8::firstBtn(int num) {
    isSelected = true;
    for (const char* button : other_menu_buttons) enable_button(find(button));
    unlock_piece("Bars");
    unlock_piece("scaleing");
    selectionBox(num);
    invoke(&Scene8::ArrowMove, arrow_shows_after);
}

void Scene8::unlock_piece(const char* name) {
    engine::GameObject* piece = find_or_null(name);
    if (!piece) return;
    enable_button(*piece);
    make_draggable(*piece);
}

// Every menu first drops what it was still going to do: a slide-in that an
// earlier, quick tap scheduled would otherwise bring a second menu back.
void Scene8::selectionBox(int num) {
    if (!in_list(selectionMenue, num, "selectionBox")) return;
    for (const auto& menu : selectionMenue) {
        engine::tween::stop(*menu);
        engine::tween::move_to(*menu, {.x = menu_out_x, .time = menu_out_seconds, .ease = engine::Ease::Linear, .local = true});
    }
    engine::tween::move_to(
        *selectionMenue[static_cast<std::size_t>(num - 1)],
        {.x = menu_in_x, .time = menu_in_seconds, .delay = menu_in_delay, .ease = engine::Ease::Linear, .local = true});
}

// The arrow shows the leveler, wherever an earlier step left it (over the
// cake, when the leveler was used before any icing was chosen).
void Scene8::ArrowMove() {
    arrow::show(engine());
    place_arrow(engine(), scene8::at_leveler);
}

void Scene8::sofaMattSelect(int num) { select(sofaMatt, num, "sofaMattSelect", &sofaa); }

void Scene8::strapSelect(int num) {
    if (!select(straps, num, "strapSelect", &straap)) return;
    show_arrow_at_piece("Bars", scene8::at_strap_piece);
}

void Scene8::mattSelect(int num) {
    if (!select(matt, num, "mattSelect", &mattt)) return;
    show_arrow_at_piece("scaleing", scene8::at_matt_piece);
}

// Once its piece lies on the cake, a newly chosen ribbon or sheet only waits
// for the leveler: the arrow shows the leveler, not the piece's empty place.
void Scene8::show_arrow_at_piece(const char* piece, const ArrowSpot& spot) {
    arrow::show(engine());
    place_arrow(engine(), find_or_null(piece) ? spot : scene8::at_leveler);
}

void Scene8::buntySelect(int num) { select(bunties, num, "buntySelect"); }

void Scene8::donutSelect(int num) { select(donuts, num, "donutSelect"); }

engine::GameObject* Scene8::select(const List& list, int num, const char* method, engine::Ref<engine::GameObject>* keep) {
    if (!in_list(list, num, method)) return nullptr;
    for (const auto& item : list) item->set_active(false);
    engine::GameObject& chosen = *list[static_cast<std::size_t>(num - 1)];
    chosen.set_active(true);
    if (keep) *keep = chosen.ref();
    chosen.set_parent(&*cake);
    return &chosen;
}

bool Scene8::in_list(const List& list, int num, const char* method) const {
    if (num >= 1 && static_cast<std::size_t>(num) <= list.size()) return true;
    engine().log_error("Scene8." + std::string(method) + ": " + std::to_string(num) + " is not between 1 and " +
                       std::to_string(list.size()));
    return false;
}

void Scene8::strapco() {
    strapCollider->set_active(true);
    place_arrow(engine(), scene8::over_cake);
}

void Scene8::strapup() {
    strapCollider->set_active(false);
    place_arrow(engine(), scene8::at_strap_piece);
}

void Scene8::mattco() {
    mattCollider->set_active(true);
    place_arrow(engine(), scene8::over_cake);
}

void Scene8::mattUP() {
    mattCollider->set_active(false);
    place_arrow(engine(), scene8::at_matt_piece);
}

// The done button goes off after its first tap, so the celebration plays
// once however quickly a child taps again; the guide arrow is retired, so
// that its pending showing cannot bring it over the celebration.
void Scene8::nxtbtn() {
    if (engine::GameObject* done = find_or_null("DoneBtn")) disable_button(*done);
    arrow::retire(engine());
    engine().keep_alive(*cake);
    flourish::start_particles(engine());
    flourish::play_sound(engine());
    invoke(&Scene8::GameEnd, final_screen_after);
}

void Scene8::GameEnd() { load_scene(final_scene); }

}  // namespace game
