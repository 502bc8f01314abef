#pragma once
// The drop zones of the cutting stage: the knife icon's place on the cake,
// and the four zones on the tray where the pieces are built up again. Every
// zone knows every arrival and does whichever matches: it takes the piece,
// shows it placed, unlocks the next piece (and the cream knife after the
// first two) and points the guide arrow at what comes next. Only the zone of
// the piece in hand is open, and the zones lie where no piece rests or
// passes, so in play each piece meets its own zone. The last side piece ends
// the stage; `nxtbtn`, the next button's method, lives here too.
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace game {

class CollisionScriptScene7 : public engine::Script {
public:
    static constexpr const char* class_name = "CollisionScriptScene7";
    static void reflect(engine::ClassBuilder<CollisionScriptScene7>& c);

    void nxtbtn();

    // --- set in the scene ---
    // The pieces shown placed on the tray, inactive at start: the three
    // layers bottom to top, then the side piece placed last (the top of the
    // cake) and the one placed before it (under it).
    std::vector<engine::Ref<engine::GameObject>> cakePiece;
    // The cutting knife, shown when the knife icon arrives.
    engine::Ref<engine::GameObject> knife;

private:
    void on_trigger_enter(engine::Collider& other) override;

    void accept(engine::GameObject& entering);
    void show_placed(std::size_t index);
    void unlock(const char* piece);

    void first_layer_arrives(engine::GameObject& piece);
    void second_layer_arrives(engine::GameObject& piece);
    void third_layer_arrives(engine::GameObject& piece);
    void last_side_piece_arrives(engine::GameObject& piece);
    void first_side_piece_arrives(engine::GameObject& piece);
    void knife_icon_arrives(engine::GameObject& icon);
};

}  // namespace game
