/*
 * Turns the live scene into the flat, sorted list of items a backend draws. build_draw_list picks
 * the root objects, collect copies the main camera's settings and sends one Collector down each
 * live root, and the gathered items are then sorted back to front. Texts and image paths travel as
 * pointers into the components, so the list must not outlive or be kept across changes to them.
 * Without a main camera no object is visited.
 */
#include "engine/media/draw_list.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/media/backdrop.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/particles.hpp"
#include "engine/media/sprite.hpp"

namespace engine {

namespace {

// Fills one list in a single walk. The tree index runs on from root to root, so the same Collector
// must visit all roots of a list.
class Collector {
public:
    explicit Collector(DrawList& list) : list_(list) {}

    // Pre-order walk of one live subtree: a parent gets a lower tree index
    // than its children.
    void visit(const GameObject& object) {
        const std::size_t index = next_index_++;
        // Looked up per object and not handed down: only sprites sitting on the same object as a
        // live backdrop are marked as backdrop.
        const Backdrop* backdrop = object.try_get<Backdrop>();
        if (backdrop && !backdrop->is_live()) backdrop = nullptr;
        if (backdrop) add_fill(*backdrop);
        for (const auto& component : object.components()) {
            if (!component->is_live()) continue;
            if (const auto* sprite = dynamic_cast<const Sprite*>(component.get())) add_sprite(object, *sprite, index, backdrop);
            else if (const auto* text = dynamic_cast<const Text*>(component.get())) add_text(object, *text, index);
            else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) add_particles(*effect, index);
        }
        // A child that is not live cuts off its whole subtree, even if objects deeper down are
        // live.
        for (const GameObject* child : object.children())
            if (child->is_live()) visit(*child);
    }

private:
    void add(float z, int order, std::size_t index, decltype(DrawItem::what) what) {
        // With the eye at z = -10, an item at -10 or -12 is dropped and one at -9.5 is kept.
        if (z <= list_.eye.z) return;
        list_.items.push_back({z, order, index, std::move(what)});
    }

    void add_sprite(const GameObject& object, const Sprite& sprite, std::size_t index, bool backdrop) {
        const std::string& image = sprite.current_image();
        if (image.empty()) return;
        // The depth used for sorting is that of the object's origin; size and pivot do not shift
        // it.
        const Mat4 world = object.world_matrix();
        add(world.translation_part().z, sprite.order, index,
            SpriteItem{world, sprite.size, sprite.pivot, sprite.tint, &image, backdrop});
    }

    // A side's colour comes from the first backdrop that gives one.
    void add_fill(const Backdrop& backdrop) {
        // Alpha 0 means "not set yet". If one backdrop gives only top and a later one gives top
        // and left, top stays with the first and left comes from the second.
        DrawList::Fill& fill = list_.surround;
        for (auto [side, colour] : {std::pair{&fill.top, backdrop.top}, std::pair{&fill.bottom, backdrop.bottom},
                                    std::pair{&fill.left, backdrop.left}, std::pair{&fill.right, backdrop.right}})
            if (side->a <= 0 && colour.a > 0) *side = colour;
    }

    void add_text(const GameObject& object, const Text& text, std::size_t index) {
        if (text.text.empty()) return;
        const Mat4 world = object.world_matrix();
        add(world.translation_part().z, text.order, index, TextItem{world, &text.text, text.font_size, text.color, text.outline, text.outline_width});
    }

    void add_particles(const ParticleEffect& effect, std::size_t index) {
        // Positions are already in world space, so the object's matrix is not applied again.
        for (const Particle& p : effect.particles()) {
            const std::string* image = nullptr;
            // An index outside the list, such as the 0 a particle carries when the effect has no
            // images, leaves the pointer null.
            if (p.image >= 0 && p.image < static_cast<int>(effect.images.size()))
                image = &effect.images[static_cast<std::size_t>(p.image)];
            add(p.position.z, 0, index, ParticleItem{p.position, p.size, p.angle, p.color, image});
        }
    }

    DrawList& list_;
    std::size_t next_index_ = 0;
};

// The camera's view of the subtrees `roots`, back to front.
DrawList collect(const Engine& engine, const std::vector<const GameObject*>& roots) {
    DrawList list;
    const Camera* camera = engine.main_camera();
    if (!camera) return list;
    list.has_camera = true;
    list.eye = camera->game_object().position();
    list.half_height = camera->orthographic_size;
    list.background = camera->background;

    Collector collector(list);
    for (const GameObject* root : roots)
        if (root && root->is_live()) collector.visit(*root);

    // Stable: the particles of one effect keep their emission order.
    std::stable_sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        return a.tree_index < b.tree_index;
    });
    return list;
}

}  // namespace

DrawList build_draw_list(const Engine& engine) {
    std::vector<const GameObject*> roots;
    // Objects with a parent are reached through it; taking them as roots too would draw them
    // twice.
    for (const auto& object : engine.objects())
        if (!object->parent()) roots.push_back(object.get());
    DrawList list = collect(engine, roots);
    list.veil = engine.veil().colour();
    return list;
}

DrawList build_draw_list(const Engine& engine, const std::vector<const GameObject*>& roots) { return collect(engine, roots); }

}  // namespace engine
