#pragma once
// The generic drag script of scenes 4 to 8: the object follows the finger in
// the plane z = 0 and snaps back home when released. For a few objects the
// press and release also move the guide arrow (to the object's target while
// held, back to the object when let go).
#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"

namespace game {

class Drag : public engine::Script {
public:
    static constexpr const char* class_name = "Drag";
    static void reflect(engine::ClassBuilder<Drag>& c);

    DragCore::Listeners::Id subscribe(DragEvent event, DragCore::Listeners::Listener listener) {
        return drag_.subscribe(event, std::move(listener));
    }
    void unsubscribe(DragEvent event, DragCore::Listeners::Id id) { drag_.unsubscribe(event, id); }

private:
    DragCore drag_;

public:
    // The local position when the script started: where a release puts the object.
    engine::Vec3 POS{};

private:
    void start() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;
};

}  // namespace game
