#pragma once
// A sprite: an image (SVG or PNG asset) shown at a size in world units, with
// named frames and a tint colour. The tint is never clamped: the game keeps
// progress in tint alphas and reads back exactly what it set.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class ClassBuilder;

struct SpriteFrame {
    std::string name;
    std::string image;
};

class Sprite : public Component {
public:
    static constexpr const char* class_name = "Sprite";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<Sprite>& c);

    std::string image;          // frame 0 when no frames are listed
    std::vector<SpriteFrame> frames;
    int frame = 0;
    Vec2 size{1, 1};            // world units at scale 1
    Vec2 pivot{0.5f, 0.5f};     // 0..1 from the bottom left of the image
    Color tint{1, 1, 1, 1};
    int order = 0;              // draw order among sprites at the same depth

    // -1 when the frame set has no frame of that name.
    int frame_id(const std::string& name) const;
    void set_frame(int id);
    const std::string& current_image() const;

private:
    void parse_frames(const nlohmann::json& j);
};

class Text : public Component {
public:
    static constexpr const char* class_name = "Text";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<Text>& c);

    std::string text;
    float font_size = 0.5f;     // world units
    Color color{0.29f, 0.17f, 0.1f, 1};
    // A ring of this colour and width (world units) around every letter,
    // drawn under it; none while the width is 0.
    Color outline{1, 1, 1, 1};
    float outline_width = 0;
    int order = 0;
};

}  // namespace engine
