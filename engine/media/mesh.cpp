/*
 * Reads a mesh from JSON into a newly shared Mesh. The reflected "mesh" field leads to parse_mesh,
 * which reads the vertices first because the triangle indices are checked against their count.
 */
#include "engine/media/mesh.hpp"

#include <nlohmann/json.hpp>

#include "engine/script/reflection.hpp"

namespace engine {

void MeshFilter::reflect(ClassBuilder<MeshFilter>& c) { c.json_field("mesh", &MeshFilter::parse_mesh); }

namespace {
// The name in `what` only serves the error text, so one reader does for vertices and normals.
std::vector<Vec3> points(const nlohmann::json& j, const char* what) {
    if (!j.is_array()) throw std::runtime_error(std::string(what) + " must be a list of [x, y, z]");
    std::vector<Vec3> out;
    for (const auto& p : j) {
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
            throw std::runtime_error(std::string(what) + " must be a list of [x, y, z]");
        out.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    return out;
}
}  // namespace

// "mesh": {"vertices": [[x,y,z]...], "normals": [[x,y,z]...], "submeshes": [[i, j, k, ...], ...]}
void MeshFilter::parse_mesh(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("expected {\"vertices\", \"normals\", \"submeshes\"}");
    // Filled aside and assigned at the very end, so input that throws leaves the previous mesh in
    // place.
    auto m = std::make_shared<Mesh>();
    m->vertices = points(j.value("vertices", nlohmann::json::array()), "vertices");
    m->normals = points(j.value("normals", nlohmann::json::array()), "normals");
    for (const auto& sub : j.value("submeshes", nlohmann::json::array())) {
        // Six indices make two triangles; an empty list passes and adds an empty sub-mesh.
        if (!sub.is_array() || sub.size() % 3 != 0)
            throw std::runtime_error("each sub-mesh is a list of indices, three per triangle");
        std::vector<int> tri;
        for (const auto& i : sub) {
            // With 4 vertices, 0 to 3 pass and 4 throws. The sign is tested before the unsigned
            // comparison.
            if (!i.is_number_integer() || i.get<int>() < 0 || i.get<std::size_t>() >= m->vertices.size())
                throw std::runtime_error("triangle index out of range");
            tri.push_back(i.get<int>());
        }
        m->submeshes.push_back(std::move(tri));
    }
    mesh = std::move(m);
}

}  // namespace engine
