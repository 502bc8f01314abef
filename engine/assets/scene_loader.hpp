#pragma once
// Scene files: one JSON document per scene describing the object tree, each
// object's components and every script field. A bad file is rejected whole
// with a SceneError naming the file, the place in it (a JSON pointer) and
// what is wrong; nothing of it reaches the running scene.
//
//   { "objects": [ { "name": "Pan", "id": "pan", "active": true,
//                    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                    "components": [ { "type": "Sprite", "enabled": true, ...fields } ],
//                    "children": [ ... ] } ] }
//
// Object references are strings: an object's "id", or else its path of names
// from the root joined by "/". A reference to a script names the object that
// carries it.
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

// Builds the objects of a scene file without adding them to the scene.
std::vector<std::shared_ptr<GameObject>> load_scene_file(Engine& engine, const std::filesystem::path& path);
std::vector<std::shared_ptr<GameObject>> load_scene_text(Engine& engine, const std::string& text,
                                                         const std::string& file_label);

}  // namespace engine
