#include "game/effects/reverse_normals.hpp"

#include <memory>
#include <utility>

#include "engine/media/mesh.hpp"
#include "engine/physics/collider.hpp"

namespace game {

namespace {
engine::Mesh inside_out(engine::Mesh mesh) {
    for (auto& n : mesh.normals) n = -n;
    for (auto& triangles : mesh.submeshes)
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 1]);
    return mesh;
}
}  // namespace

// The flipped mesh is this object's own copy: a mesh shared with another
// object must not be turned inside out for both, or twice.
void ReverseNormals::start() {
    auto* filter = game_object().try_get<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;
    filter->mesh = std::make_shared<engine::Mesh>(inside_out(*filter->mesh));
    game_object().get<engine::MeshCollider>().shared_mesh = filter->mesh;
}

}  // namespace game
