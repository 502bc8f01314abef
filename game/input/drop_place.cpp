#include "game/input/drop_place.hpp"

#include "engine/media/sprite.hpp"

namespace game {

namespace {
void show_outline(engine::GameObject& place, bool shown) { place.get<engine::Sprite>().set_enabled(shown); }
}  // namespace

// A place destroyed meanwhile stops the drag script's handler at the lookup,
// as any missing object does.
void show_drop_place_while_held(Drag& drag, engine::GameObject& place) {
    const engine::Ref<engine::GameObject> where = place.ref();
    drag.subscribe(DragEvent::Down, [where] { show_outline(*where, true); });
    drag.subscribe(DragEvent::Up, [where] { show_outline(*where, false); });
}

void hide_drop_place(engine::GameObject& place) { show_outline(place, false); }

}  // namespace game
