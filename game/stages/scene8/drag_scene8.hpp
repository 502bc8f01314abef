#pragma once
// The drag script of the decoration stage, set in the scene on the leveler
// and on the scrolling menu panels.
//
// A panel is a drag script with a `scrollTop` in the scene: it scrolls up
// and down only, at its menu's own x (local x 0, which is x = -4 once the
// menu is in view, also while the menu slides), between 0 and that upper
// bound, and stays where it was let go. A target outside that range leaves the panel where it is
// for that frame, so a fast finger stops it at its last place inside the
// range. The scene loader checks the bound against the panel's board (its
// sprite) and items (its children with a sprite button): at the bound the
// lowest item is whole in view, and the board's lower edge rises above the
// bottom of the view by no more than the board's margin under that item.
// A finger that lands on one of a panel's items scrolls it too, once it
// has moved along the panel (ScrollFromItem).
//
// The leveler follows the finger and snaps home when let go. Once the first
// menu button has been tapped (`Scene8::isSelected`), every drag call with
// its origin over the cake is one step of cross-fading the chosen sofa piece
// into its second look (its first child), and once that is done each further
// step hides the guide arrow.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/script/script.hpp"
#include "game/input/drag_core.hpp"
#include "game/input/scroll_from_item.hpp"

namespace game {

class Scene8;

class DragScene8 : public engine::Script {
public:
    static constexpr const char* class_name = "DragScene8";
    static void reflect(engine::ClassBuilder<DragScene8>& c);

    DragCore::Listeners::Id subscribe(DragEvent event, DragCore::Listeners::Listener listener) {
        return drag_.subscribe(event, std::move(listener));
    }
    void unsubscribe(DragEvent event, DragCore::Listeners::Id id) { drag_.unsubscribe(event, id); }

private:
    DragCore drag_;
    ScrollFromItem from_item_;

public:
    // The local position when the script started: where a release puts the object.
    engine::Vec3 POS{};
    // --- set in the scene ---
    engine::Ref<Scene8> s8;
    // The highest y a panel scrolls to; none on the leveler.
    std::optional<float> scrollTop;

    std::vector<engine::SceneProblem> scene_problems(const engine::LoadedObjects& objects) const;

private:
    void start() override;
    void update() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    void parse_scroll_top(const nlohmann::json& j);
    void scroll(float top);
    void level();
};

}  // namespace game
