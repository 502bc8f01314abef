#pragma once
// The process-wide game-state record: one plain object shared by every
// scene, created with its defaults on first use and never saved. Of its
// fields only b_ExitDialogEnable is written (by the exit panel); the rest
// keep their defaults and nothing reads them.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace game {

class GameManager {
public:
    static GameManager& Instance();

    bool b_FirstTimeGame = false;
    bool b_IsFirstTime = false;
    bool b_ratingDialogShown = false;
    bool b_OneDirtDone = false;
    bool b_TwoDirtDone = false;
    bool b_ThreeDirtDone = false;
    bool b_FourDirtDone = false;
    bool b_FiveDirtDone = false;
    bool b_SixDirtDone = false;
    bool b_DirstCompleted = false;
    bool b_SecondTyreDone = false;
    bool b_ThirdTyreDone = false;
    bool b_FirstTyreDone = false;
    bool b_AllTyreDone = false;
    bool b_SoapFirstPos = false;
    bool b_SoapCompleted = false;
    bool b_SoapUpdateStopper = false;
    bool b_WaterShowerDone = false;
    bool b_WaterShowerFirst = false;
    bool b_WaterCompleted = false;
    bool b_TowelDone = false;
    bool b_TowelCompleted = false;
    bool b_ShinerDone = false;
    bool b_ShinerCompleted = false;
    bool b_CrackFirstDone = false;
    bool b_CrackSecondDone = false;
    bool b_AllCrackDone = false;
    bool b_ExitDialogEnable = false;
    bool b_BtnEnabled = false;
    engine::Vec3 v_LastPosition{};
    engine::Vec3 v_CurrentPosition{};
    std::int32_t i_TruckNo = 1;
    std::int32_t i_TruckColorNo = 3;
    std::int32_t i_SelectedCar = 1;
    std::int32_t i_SelectedColor = 1;
    std::int32_t i_SelectedSticker = 0;
    std::int32_t i_SelectedAddon = 0;
    std::int32_t i_SelectedLight = 0;
    std::int32_t i_SelectedTyre = 1;
    std::int32_t i_SelectedSmiley = 0;
    std::int32_t i_SelectedBg = 0;
    float f_StickerX = 0;
    float f_StickerY = 0;
    float f_SmileyX = 0;
    float f_SmileyY = 0;
    float f_AddonX = 0;
    float f_AddonY = 0;
    float f_SoapDummyValue = 0;
    float f_ShowerDummyValue = 0;
    std::string s_DialogObjectName;
    bool isCarrotEnabled = false;
    engine::Ref<engine::GameObject> HandObject;

private:
    GameManager() = default;
    static inline std::unique_ptr<GameManager> instance;
};

}  // namespace game
