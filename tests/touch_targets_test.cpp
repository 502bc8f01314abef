#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/input/sprite_button.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// Big enough for a small finger, however thin the picture (about 110 px at
// the reference size).
constexpr float smallest_touch = 0.9f;

std::vector<int> scene_files() {
    std::vector<int> indices;
    const std::regex name(R"(scene(\d+)\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CHOCO_ASSETS) / "scenes")) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) indices.push_back(std::stoi(m[1]));
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

// What a finger can press on the object, in world units: its colliders that
// catch presses, or the box a sprite button fits over its picture when it
// has none. Nothing when the object is not for pressing or dragging.
std::optional<engine::Vec2> touch_area(const engine::GameObject& o) {
    std::optional<engine::Vec2> area;
    for (const auto& c : o.components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
        if (!collider || collider->is_trigger || collider->is_2d()) continue;
        const engine::Vec3 size = collider->world_bounds().size();
        area = engine::Vec2{std::max(area ? area->x : 0, size.x), std::max(area ? area->y : 0, size.y)};
    }
    if (area || !o.try_get<game::SpriteButton>()) return area;
    const auto* sprite = o.try_get<engine::Sprite>();
    const engine::Vec3 scale = o.lossy_scale();
    if (!sprite) return engine::Vec2{0, 0};
    return engine::Vec2{std::abs(sprite->size.x * scale.x), std::abs(sprite->size.y * scale.y)};
}

}  // namespace

// Every scene file there is, so that each new stage is held to it as it lands.
TEST(TouchTargets, EverythingAChildPressesOrDragsIsAtLeastNineTenthsOfAUnitEachWay) {
    const std::vector<int> scenes = scene_files();
    ASSERT_GE(scenes.size(), 4u);
    std::size_t checked = 0;
    for (int index : scenes) {
        test::Game game;
        game.load(index);
        game.driver.step();  // sprite buttons that are on fit their colliders
        for (const auto& o : game.engine.objects()) {
            const auto area = touch_area(*o);
            if (!area) continue;
            ++checked;
            EXPECT_GE(area->x, smallest_touch - 1e-4f) << "scene " << index << ": \"" << o->path() << "\" is " << area->x << " wide";
            EXPECT_GE(area->y, smallest_touch - 1e-4f) << "scene " << index << ": \"" << o->path() << "\" is " << area->y << " tall";
        }
    }
    EXPECT_GT(checked, 10u) << "the buttons and utensils were found";
}
