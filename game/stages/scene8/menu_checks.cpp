/*
 * Compares numbers written in the scene with what the loaded objects imply and returns the
 * mismatches as data, changing nothing. One check counts the sprite buttons that call a
 * controller's methods and compares their numbers with the lists behind them. The other works out
 * the range of scroll limits that suits a panel from its board, its lowest button and the main
 * camera. Both depend on the objects being loaded already, since they read sprites, buttons and
 * positions directly.
 */
#include "game/stages/scene8/menu_checks.hpp"

#include <cmath>
#include <sstream>

#include "engine/media/camera.hpp"
#include "engine/media/sprite.hpp"
#include "game/input/sprite_button.hpp"

namespace game {

namespace {

// Sizes and places to the hundredth, as a designer writes them.
std::string number(double value) {
    std::ostringstream out;
    // Rounding happens before printing, and the stream drops trailing zeros: 2.346 becomes 235 /
    // 100 and prints as 2.35, while 1.5 stays 1.5.
    out << std::round(value * 100) / 100;
    return out.str();
}

std::string ordinal(std::size_t n) {
    // The last two digits are tested first because 11 to 13 break the pattern: 112 gives 112th,
    // but 22 gives 22nd.
    const std::size_t tens = n % 100, units = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

// Sums of sizes and positions in single precision, compared with a little slack.
constexpr float tolerance = 1e-4f;

// The lowest point of an object's picture in its parent's coordinates.
float lower_edge(const engine::GameObject& o) {
    // Without a sprite, the object's origin stands in for its lower edge.
    const engine::Sprite* sprite = o.try_get<engine::Sprite>();
    if (!sprite) return o.local_position().y;
    return o.local_position().y - sprite->size.y * sprite->pivot.y * o.local_scale().y;
}

const engine::Camera* main_camera(const engine::LoadedObjects& objects) {
    for (const auto& o : objects)
        if (const auto* camera = o->try_get<engine::Camera>(); camera && camera->main) return camera;
    return nullptr;
}

}  // namespace

std::vector<engine::SceneProblem> numbered_button_problems(const engine::Component& controller,
                                                           const std::vector<NumberedList>& lists,
                                                           const engine::LoadedObjects& objects) {
    std::vector<engine::SceneProblem> problems;
    for (const NumberedList& list : lists) {
        std::size_t buttons = 0;
        for (const auto& o : objects) {
            const auto* button = o->try_get<SpriteButton>();
            if (!button || button->targetObject.get() != &controller.game_object() || button->TouchUp != list.method)
                continue;
            // A button is counted whatever number it holds, so one wrong number does not shift the
            // rest: with 1, 5, 3 just the second is reported.
            ++buttons;
            const int n = button->ObjectNumber;
            const std::string calls = o->name() + " calls " + list.method + " with " + std::to_string(n);
            // One list yields at most one problem per button. With three items, a fourth button
            // numbered 4 passes the order test, fails the range test, and also upsets the count
            // compared after the loop.
            if (list.one_button_each && n != static_cast<int>(buttons))
                problems.push_back({button, "ObjectNumber",
                                    calls + " but is the " + ordinal(buttons) + " button that calls it, so its number is " +
                                        std::to_string(buttons)});
            else if (n < 1 || static_cast<std::size_t>(n) > list.length)
                problems.push_back({button, "ObjectNumber",
                                    calls + ", outside the " + std::to_string(list.length) + " of " + list.field});
        }
        if (list.one_button_each && buttons != list.length)
            problems.push_back({nullptr, list.field,
                                std::string(list.field) + " has " + std::to_string(list.length) + " items but " +
                                    std::to_string(buttons) + " buttons call " + list.method});
    }
    return problems;
}

std::vector<engine::SceneProblem> menu_panel_problems(const engine::Component& panel_script, float top, float bottom,
                                                      const engine::LoadedObjects& objects) {
    const engine::GameObject& panel = panel_script.game_object();
    const auto* board = panel.try_get<engine::Sprite>();
    if (!board) return {{nullptr, "scrollTop", "a scrolling panel needs a Sprite, its board"}};
    const engine::GameObject* lowest = nullptr;
    for (const engine::GameObject* child : panel.children())
        if (child->try_get<SpriteButton>() && (!lowest || lower_edge(*child) < lower_edge(*lowest))) lowest = child;
    const engine::Camera* camera = main_camera(objects);
    // With no button on the panel or no main camera there is nothing to measure against, so no
    // problem is reported.
    if (!lowest || !camera) return {};

    const float board_edge = board->size.y * board->pivot.y * panel.local_scale().y * -1;
    const float margin = lower_edge(*lowest) - board_edge;
    // This has to come before the range test: the allowed range is twice the margin wide, so a
    // negative margin would leave no valid scrollTop at all.
    if (margin < -tolerance)
        return {{board, "size",
                 lowest->name() + " reaches below " + panel.name() + "'s board: the board needs to be " +
                     number(-margin) + " taller at the bottom"}};
    // The panel's origin sits at the scroll's y, so at the limit a point of
    // the panel is `top` higher than at rest.
    const float view_bottom = camera->game_object().position().y - camera->orthographic_size;
    // With the view's bottom at -5, the lowest item's edge at -8 and the board's at -9, the margin
    // is 1 and the limit may run from 3 to 5. At 5 the board's edge stands at -4, one margin above
    // the view's bottom.
    const float least = view_bottom - lower_edge(*lowest), most = view_bottom - board_edge + margin;
    if (top < least - tolerance || top > most + tolerance || top < bottom)
        return {{nullptr, "scrollTop",
                 "scrollTop " + number(top) + " must be from " + number(least) + " (" + lowest->name() +
                     " whole in view) to " + number(most) + " (no more of the view below the board than its margin of " +
                     number(margin) + ")"}};
    return {};
}

}  // namespace game
