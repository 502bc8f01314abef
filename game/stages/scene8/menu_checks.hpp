#pragma once
// The load-time checks of the decoration menus, so that a designer who adds
// an item to a menu hears at once what else the scene needs: the item's
// button number, its place in the controller's list, a taller board, a
// higher scroll limit. Each returns the faults found, the first of which
// the scene loader reports with its place in the file.
#include <vector>

#include "engine/script/reflection.hpp"

namespace game {

// A method of the controller that shows one element of a list, by the
// number of the sprite button that calls it.
struct NumberedList {
    const char* method;
    const char* field;  // the controller's field holding the list
    std::size_t length;
    // The buttons calling the method hold 1, 2, ... in file order, one per
    // element; otherwise a button's number only has to be in the list.
    bool one_button_each;
};

// The sprite buttons that send `controller` one of the methods with a
// number: each number inside its list, and in file order where each element
// has its own button.
std::vector<engine::SceneProblem> numbered_button_problems(const engine::Component& controller,
                                                           const std::vector<NumberedList>& lists,
                                                           const engine::LoadedObjects& objects);

// A scrolling panel whose script scrolls it from `bottom` up to `top`: its
// items lie on its board, and at `top` the lowest item is whole in the main
// camera's view while the board's lower edge rises above the bottom of the
// view by no more than the board's margin under that item.
std::vector<engine::SceneProblem> menu_panel_problems(const engine::Component& panel_script, float top, float bottom,
                                                      const engine::LoadedObjects& objects);

}  // namespace game
