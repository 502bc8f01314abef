#include "engine/script/reflection.hpp"
#include "game/flow/main_menu.hpp"
#include "game/flow/parental_gate.hpp"
#include "game/flow/scene1.hpp"
#include "game/flow/scene2.hpp"
#include "game/flow/scene9.hpp"

namespace game {

void register_flow_scripts() {
    auto& registry = engine::Registry::global();
    registry.add<MainMenu>();
    registry.add<ParentalGate>();
    registry.add<Scene1>();
    registry.add<Scene2>();
    registry.add<Scene9>();
}

}  // namespace game
