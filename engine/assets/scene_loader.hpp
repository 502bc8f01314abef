#pragma once
// Scene files: one JSON document per scene describing the object tree, each
// object's components and every script field. A bad file is rejected whole
// with a SceneError naming the file, the place in it (a JSON pointer) and
// what is wrong; nothing of it reaches the running scene.
//
//   { "objects": [ { "name": "Pan", "id": "pan", "active": true, "clock": "stage",
//                    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                    "components": [ { "type": "Sprite", "enabled": true, ...fields } ],
//                    "children": [ ... ] } ] }
//
// "clock" (root objects only): "stage" (the default) or "ui", the clock the
// object and everything below it run on; a paused stage holds only the first.
//
// Object references are strings: an object's "id", or else its path of names
// from the root joined by "/". A reference to a script names the object that
// carries it.
//
// Limits, so that no file can make the game crash, hang or fill the memory:
// a file of at most 4 MiB, lists and objects nested at most 100 deep, at most
// 10000 objects nested at most 32 deep with at most 64 components each, and
// every number from -10000 to 10000 (fields may declare narrower ranges, a
// particle burst for one). A method named in a field (a button's message,
// an animation event) must be answered by a component of its target, and a
// class may check its data against the rest of the file (menu items against
// their lists).
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SceneLimits {
    static constexpr std::size_t file_bytes = 4 * 1024 * 1024;
    static constexpr int json_depth = 100;
    static constexpr std::size_t objects = 10000;
    static constexpr int object_depth = 32;
    static constexpr std::size_t components = 64;
    static constexpr double number = 10000;
};

// Builds the objects of a scene file without adding them to the scene.
std::vector<std::shared_ptr<GameObject>> load_scene_file(Engine& engine, const std::filesystem::path& path);
std::vector<std::shared_ptr<GameObject>> load_scene_text(Engine& engine, const std::string& text,
                                                         const std::string& file_label);

}  // namespace engine
