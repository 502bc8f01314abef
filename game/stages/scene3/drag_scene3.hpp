#pragma once
// The drag script of the chocolate stage, attached at run time to the
// lighter, the pan, the chocolate bar and the spoon. Dragging the spoon over
// the pan stirs: every drag call with the spoon inside the stirring area
// melts the chocolate by one hundredth of a layer's alpha, whether the spoon
// moves or not, with the bubbling sound going on meanwhile; once the last
// layer has faded the stage is complete, once.
#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"

namespace game {

class DragScene3 : public engine::Script {
public:
    static constexpr const char* class_name = "DragScene3";
    static void reflect(engine::ClassBuilder<DragScene3>& c);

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

    void stir();
    // One layer fades by a step while the next one shows by the same step;
    // false when the fading layer is already below 0.
    bool hand_over(const char* fading, const char* rising, bool trace);
    void melted();

    bool melted_ = false;  // the stage-complete steps have run
};

}  // namespace game
