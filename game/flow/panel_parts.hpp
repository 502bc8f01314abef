#pragma once
// The pieces that the panels built at run time (the grown-up check, the
// pause panel, the sound switches) are made of: objects placed a layer in
// front of their parent, pictures from the shared art, labels and sprite
// buttons that call a method of the panel's script.
#include <string>

#include "engine/engine.hpp"
#include "engine/media/sprite.hpp"

namespace game {

// Each layer a little nearer the camera than the one under it.
constexpr float panel_layer_step = 0.1f;

// An object in front of everything a scene holds (its loading overlay
// included) and still in front of the camera, centred on the view, `nearer`
// units nearer still; a root object unless a parent is given. Null when the
// scene has no main camera, with the error "no camera to show <what>" in
// the log.
engine::GameObject* object_before_camera(engine::Engine& e, const std::string& name, const char* what,
                                         engine::GameObject* parent = nullptr, float nearer = 0);

// A child at (x, y) of its parent, `layer` layers in front of it.
engine::GameObject& panel_part(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                               int layer = 1);
// The see-through veil under a panel, the size of the view, that takes
// every press meant for what lies under it. In a window of another shape
// than 16:9 it goes on over the backdrop round the picture too.
void add_veil(engine::GameObject& o);
engine::Sprite& add_picture(engine::GameObject& o, const std::string& image, engine::Vec2 size);
void add_label(engine::GameObject& o, std::string text, float font_size);
// A sprite button on o whose completed tap calls method (with the number,
// when it is not 0) on the scripts of target, with the title's click sounds.
void add_button(engine::GameObject& o, engine::GameObject& target, const char* method, int number = 0);

}  // namespace game
