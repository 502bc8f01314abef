#pragma once
// What a backend draws for one frame, taken from the live objects of the
// scene and seen through the main camera. Building it reads the scene only;
// the pointers inside stay valid until the next engine step.
//
// Draw order, back to front:
//   1. Larger world z first. The main camera sits at negative z looking +z,
//      so z is the depth into the screen: backgrounds (z >= 1) are drawn
//      first, the things a child touches (z = 0 .. 0.5) over them and
//      overlays (z < 0: the guide arrow, the next button, particles) last.
//      A dragged object moves in the plane z = 0 and so is never hidden by
//      the kitchen behind it.
//   2. At equal z, Sprite.order and Text.order ascending (particles count as
//      order 0).
//   3. At equal z and order, scene tree order: root objects in the order
//      they joined the scene, each parent before its children, children in
//      their own order; the particles of one effect in emission order.
// Items at or behind the camera plane are left out. Tints and colours are
// passed exactly as the scene holds them (alphas may lie outside 0..1); the
// backend clamps them when it draws.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Engine;
class GameObject;

struct SpriteItem {
    Mat4 world;                 // object to world, rotation angles applied in 3D
    Vec2 size;                  // world units at scale 1
    Vec2 pivot;                 // 0..1 from the bottom left
    Color tint;
    const std::string* image;   // asset path of the current frame
    bool backdrop = false;      // shown on past the picture's edges (Backdrop)
};

struct TextItem {
    Mat4 world;                 // the label is centred on the object's origin
    const std::string* text;
    float font_size;            // world units
    Color color;
    Color outline;
    float outline_width;        // world units; 0 for none
};

struct ParticleItem {
    Vec3 position;              // world
    float size;                 // world units across
    float angle;                // degrees about the view axis
    Color color;
    const std::string* image;   // null: a plain square of the colour
};

struct DrawItem {
    float z;
    int order;
    std::size_t tree_index;
    std::variant<SpriteItem, TextItem, ParticleItem> what;
};

struct DrawList {
    bool has_camera = false;    // no main camera: nothing is drawn but the background
    Vec3 eye;                   // main camera position
    float half_height = 3;      // main camera orthographic size
    Color background{0, 0, 0, 1};
    // The plain colours past the backdrop's mirrored reach (Backdrop); alpha
    // 0 where a side has none.
    struct Fill {
        Color top{0, 0, 0, 0}, bottom{0, 0, 0, 0}, left{0, 0, 0, 0}, right{0, 0, 0, 0};
    } surround;
    std::vector<DrawItem> items;  // back to front
    Color veil{0, 0, 0, 0};       // laid over the whole picture, after the items
};

DrawList build_draw_list(const Engine& engine);
// Only the live subtrees of the given objects, through the main camera and
// with no veil: a picture of part of the scene. Null entries are skipped.
DrawList build_draw_list(const Engine& engine, const std::vector<const GameObject*>& roots);

}  // namespace engine
