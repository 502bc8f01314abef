#pragma once
// The decoration stage's controller. The first menu button unlocks the other
// menus and the two pieces; each menu button slides its menu in; each item
// of a menu shows its decoration on the cake ("trey"). The strap bars and the
// matt piece open their zone on the cake while held. The done button carries
// the cake over to the final screen.
#include <vector>

#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"

namespace game {

class Scene8 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene8";
    static void reflect(engine::ClassBuilder<Scene8>& c);

    // The number given to the menu and item methods is 1-based: the sprite
    // button's object number. A number that is not in the list is logged and
    // changes nothing.
    void firstBtn(int num);
    void selectionBox(int num);
    void ArrowMove();
    void sofaMattSelect(int num);
    void strapSelect(int num);
    void mattSelect(int num);
    void buntySelect(int num);
    void donutSelect(int num);
    void strapco();
    void strapup();
    void mattco();
    void mattUP();
    // Keeps the cake for the final screen, which loads two seconds later.
    void nxtbtn();
    void GameEnd();

    // Set by the first menu button and never cleared while the app runs:
    // until then the leveler does nothing. (Tests put it back before a play.)
    static inline bool isSelected = false;

    // --- set in the scene ---
    // Slid in local x: -6 is out of view, -4 in view.
    std::vector<engine::Ref<engine::GameObject>> selectionMenue;
    std::vector<engine::Ref<engine::GameObject>> sofaMatt;
    std::vector<engine::Ref<engine::GameObject>> matt;
    std::vector<engine::Ref<engine::GameObject>> straps;
    std::vector<engine::Ref<engine::GameObject>> bunties;
    std::vector<engine::Ref<engine::GameObject>> donuts;
    // The root object "trey": chosen items become its children.
    engine::Ref<engine::GameObject> cake;
    // The chosen sofa piece, matt and strap; the scene gives each a starting
    // value so the leveler always has something to work on.
    engine::Ref<engine::GameObject> sofaa;
    engine::Ref<engine::GameObject> mattt;
    engine::Ref<engine::GameObject> straap;
    engine::Ref<engine::GameObject> mattCollider;
    engine::Ref<engine::GameObject> strapCollider;

    // Every item has one button, numbered by its place in its list, and the
    // menu buttons' numbers are menus of `selectionMenue`.
    std::vector<engine::SceneProblem> scene_problems(const engine::LoadedObjects& objects) const;

private:
    using List = std::vector<engine::Ref<engine::GameObject>>;
    // Shows item num of the list alone, remembers it in `keep` when given and
    // hangs it on the cake; null when num is not an item of the list.
    engine::GameObject* select(const List& list, int num, const char* method,
                               engine::Ref<engine::GameObject>* keep = nullptr);
    bool in_list(const List& list, int num, const char* method) const;
    void unlock_piece(const char* name);
    void show_arrow_at_piece(const char* piece, const ArrowSpot& spot);
};

}  // namespace game
