#pragma once
// Finds and loads the window module (window_module.hpp), once. It is
// <root>/<libdir>/choco-cake/choco-cake-window.so beside the binary's
// <root>/bin (or <root>/app in the build tree), or next to a binary copied
// on its own with its assets.
#include <string>
#include <variant>

#include "app/window_module.hpp"

namespace app {

// The module's table, or what is wrong with the module, in words for the
// player ("the game's window module ... is missing").
std::variant<const WindowModule*, std::string> window_module();

}  // namespace app
