#pragma once
// The cutting stage's controller. The knife's sprite button calls
// `knifepress` for each of the three cuts; the third one takes the cake
// apart after a while (`cakeAnim`), which sends the pieces to their places
// and later lets the first one be dragged. The pieces' sprite buttons open
// the drop zone for the piece in hand and point the guide arrow at it, and
// the cream knife's button hands it a creaming drag script. The zones on the
// tray (CollisionScriptScene7) place the pieces and unlock the next one.
#include <vector>

#include "engine/script/script.hpp"

namespace game {

class Scene7 : public engine::Script {
public:
    static constexpr const char* class_name = "Scene7";
    static void reflect(engine::ClassBuilder<Scene7>& c);

    void knifepress();
    void Anim();
    void cakeAnim();
    void AddDrag();
    void ArrowMove();
    void peice1();
    void piece3();
    void piece4();
    void piece5();
    void SpieceUP();
    void SmallpieceUP();
    void knifepress1();
    void knifepressUP();

    // --- set in the scene ---
    // The drop zones on the tray, inactive at start: one per layer, then one for both side pieces.
    std::vector<engine::Ref<engine::GameObject>> colliders;
    // Knife presses handled so far, 0 to 3.
    int btnCount = 0;
    engine::Ref<engine::GameObject> knife;
    // The domed top of the cake, shown when the cake comes apart and slid away.
    engine::Ref<engine::GameObject> cakePiece;
    engine::Ref<engine::GameObject> baowl;
    engine::Ref<engine::GameObject> trey;
    // The five pieces inside the cake: three layers bottom to top, then the
    // two side pieces. [2], the top layer, is the first to be placed.
    std::vector<engine::Ref<engine::GameObject>> cakepiece;
    // The knife icon's drop zone, gone at the first cut.
    engine::Ref<engine::GameObject> knifecoll;

private:
    void first_cut();
    void second_cut();
    void third_cut();
    void open_zone(std::size_t zone, bool open);
};

}  // namespace game
