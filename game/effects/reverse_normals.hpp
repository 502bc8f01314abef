#pragma once
// Turns a 3D mesh inside out at start: every normal is negated and every
// triangle's winding reversed, and the mesh collider takes the flipped mesh,
// so the mesh is drawn, lit and hit from the inside. An object without a
// mesh filter is left alone.
#include "engine/script/script.hpp"

namespace game {

class ReverseNormals : public engine::Script {
public:
    static constexpr const char* class_name = "ReverseNormals";
    static void reflect(engine::ClassBuilder<ReverseNormals>&) {}

private:
    void start() override;
};

}  // namespace game
