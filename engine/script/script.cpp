/*
 * Hands a script's delayed calls and sequences to its engine's scheduler with the script as owner,
 * so they end with it.
 */
#include "engine/script/script.hpp"

namespace engine {

void Script::invoke(const std::string& method, double delay) { engine().scheduler().call_later(*this, method, delay); }

void Script::start_sequence(Sequence sequence, std::string name) {
    engine().scheduler().start(*this, std::move(sequence), std::move(name));
}

Camera& Script::main_camera() const {
    if (Camera* camera = engine().main_camera()) return *camera;
    throw Fault("the scene has no main camera");
}

void start_named_sequence(Component& owner, Sequence sequence, const std::string& name) {
    // Fault reports show this name: method Open on a type named Door gives "Door.Open".
    owner.engine().scheduler().start(owner, std::move(sequence), owner.type_name() + "." + name);
}

}  // namespace engine
