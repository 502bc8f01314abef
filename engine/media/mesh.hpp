#pragma once
// Backend-neutral 3D mesh: vertices, normals and one triangle list per sub-mesh.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class ClassBuilder;

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<std::vector<int>> submeshes;  // three indices per triangle
};

class MeshFilter : public Component {
public:
    static constexpr const char* class_name = "MeshFilter";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<MeshFilter>& c);

    std::shared_ptr<Mesh> mesh;

private:
    void parse_mesh(const nlohmann::json& j);
};

}  // namespace engine
