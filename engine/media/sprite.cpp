/*
 * Holds the scene-file fields of sprites and labels, and picks the image a sprite shows. Game code
 * turns a frame name into an id with frame_id(), passes it to set_frame(), and current_image()
 * resolves it when drawing.
 */
#include "engine/media/sprite.hpp"

#include <nlohmann/json.hpp>

#include "engine/script/reflection.hpp"

namespace engine {

void Sprite::reflect(ClassBuilder<Sprite>& c) {
    c.field("image", &Sprite::image)
        .json_field("frames", &Sprite::parse_frames)
        .field("frame", &Sprite::frame)
        .field("size", &Sprite::size)
        .field("pivot", &Sprite::pivot)
        .field("tint", &Sprite::tint)
        .field("order", &Sprite::order);
}

// "frames": [{"name": "up", "image": "art/a.svg"}, ...]
void Sprite::parse_frames(const nlohmann::json& j) {
    if (!j.is_array()) throw std::runtime_error("expected a list of {\"name\", \"image\"} frames");
    frames.clear();
    for (const auto& f : j) {
        if (!f.is_object() || !f.contains("name") || !f.contains("image") || !f["name"].is_string() ||
            !f["image"].is_string())
            throw std::runtime_error("each frame needs a \"name\" and an \"image\" string");
        frames.push_back({f["name"].get<std::string>(), f["image"].get<std::string>()});
    }
}

// If two frames share a name, the first one wins.
int Sprite::frame_id(const std::string& name) const {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].name == name) return static_cast<int>(i);
    return -1;
}

// An id out of range is ignored, so passing on the -1 of a failed frame_id() keeps the current
// frame.
void Sprite::set_frame(int id) {
    if (id >= 0 && id < static_cast<int>(frames.size())) frame = id;
}

// The frame field can also be set directly, so it is checked here again: with 3 frames, frame 3
// falls back to `image`. The result refers into this sprite and is not a copy.
const std::string& Sprite::current_image() const {
    if (frame >= 0 && frame < static_cast<int>(frames.size())) return frames[static_cast<std::size_t>(frame)].image;
    return image;
}

void Text::reflect(ClassBuilder<Text>& c) {
    c.field("text", &Text::text)
        .field("fontSize", &Text::font_size)
        .field("color", &Text::color)
        .field("outline", &Text::outline)
        .field("outlineWidth", &Text::outline_width)
        .field("order", &Text::order);
}

}  // namespace engine
