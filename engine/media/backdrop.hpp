#pragma once
// Marks an object's sprites as the scene's backdrop (wall, floor, sky,
// counter): a window of another shape than 16:9 shows them on past the
// picture's edges, mirrored there so that they go on without a seam and
// without being stretched. Only backdrops are drawn outside the picture.
// Further out than a 4:3 or a 21:9 window reaches, each side is filled
// with a plain colour of the backdrop's (alpha 0: not filled).
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class ClassBuilder;

class Backdrop : public Component {
public:
    static constexpr const char* class_name = "Backdrop";
    static constexpr bool is_script = false;
    static void reflect(ClassBuilder<Backdrop>& c);

    Color top{0, 0, 0, 0}, bottom{0, 0, 0, 0}, left{0, 0, 0, 0}, right{0, 0, 0, 0};
};

}  // namespace engine
