#pragma once
// The drag script of the first bowl, "FloorBaowl", set in the scene. Held
// over the mixing bowl it pours: the flour in it sinks while the flour in
// the mixing bowl rises. Taken away from the mixing bowl, or let go, it
// stops pouring, and brought back it carries on. The first drag call (or
// the release) after the mixing bowl's flour is full sends the bowl back to
// the counter, empty, takes this script away and opens the eggs.
#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"

namespace game {

class DragScene4 : public engine::Script {
public:
    static constexpr const char* class_name = "DragScene4";
    static void reflect(engine::ClassBuilder<DragScene4>& c);

    DragCore::Listeners::Id subscribe(DragEvent event, DragCore::Listeners::Listener listener) {
        return drag_.subscribe(event, std::move(listener));
    }
    void unsubscribe(DragEvent event, DragCore::Listeners::Id id) { drag_.unsubscribe(event, id); }

private:
    DragCore drag_;

public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> floor1;  // the flour in the bowl, flattened by the pour
    engine::Ref<engine::GameObject> floor2;  // the flour in the mixing bowl: x and z scale 1, y below 1 at start

    // The local position when the script started: where a release puts the object.
    engine::Vec3 POS{};

private:
    void start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    void pour();
    void pause_pour();
    bool poured() const;
    void finish_pour();
};

}  // namespace game
