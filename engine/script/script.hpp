#pragma once
// Base of the game's scene scripts: the handlers the engine calls (from
// Component) plus the few services a script uses, all looked up through the
// engine that owns the script's object.
#include <optional>
#include <string>
#include <type_traits>

#include "engine/engine.hpp"
#include "engine/media/camera.hpp"
#include "engine/script/reflection.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class Script : public Component {
public:
    static constexpr bool is_script = true;

    // Strict lookup of an active object by exact name: throws a Fault.
    GameObject& find(const std::string& name) const { return engine().find_active(name); }
    GameObject* find_or_null(const std::string& name) const { return engine().find_active_or_null(name); }

    // Calls one of this script's own methods by name after delay seconds of
    // its clock. The game's code names the method by its member pointer:
    // invoke(&Scene7::Anim, 3.0).
    void invoke(const std::string& method, double delay);
    template <class T, class M>
        requires std::is_base_of_v<Script, T> && std::is_function_v<M>
    void invoke(M T::*method, double delay) {
        invoke(method_name(method), delay);
    }
    void start_sequence(Sequence sequence, std::string name = "sequence");

    void log(const std::string& line) const { engine().log(line); }
    void load_scene(int index) const { engine().load_scene(index); }
    void destroy(GameObject& object) const { engine().destroy(object); }
    void destroy(Component& component) const { engine().destroy(component); }
    Input& input() const { return engine().input(); }
    Random& random() const { return engine().random(); }
    // The frame's length and the time on this script's own clock.
    double delta_time() const { return engine().delta_time_of(game_object()); }
    double clock_time() const { return engine().time(game_object().clock()); }
    double real_time() const { return engine().real_time(); }
    Camera& main_camera() const;
    bool send_message(GameObject& target, const std::string& method, std::optional<int> arg = {}) const {
        return engine().send_message(target, method, arg);
    }
};

}  // namespace engine
