/*
 * Exposes a backdrop's four side colours to the scene data under their own names.
 */
#include "engine/media/backdrop.hpp"

#include "engine/script/reflection.hpp"

namespace engine {

void Backdrop::reflect(ClassBuilder<Backdrop>& c) {
    c.field("top", &Backdrop::top).field("bottom", &Backdrop::bottom).field("left", &Backdrop::left).field("right", &Backdrop::right);
}

}  // namespace engine
