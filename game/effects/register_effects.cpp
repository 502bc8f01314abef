/*
 * Enters the effect scripts included above into the one global registry. The list holds types
 * only: each class brings its own class_name and its own reflect, which describes the fields, as
 * ScrollScript does for speed and direction. A new effect needs both its include and its add line
 * here.
 */
#include "engine/script/reflection.hpp"
#include "game/effects/arrow_effect.hpp"
#include "game/effects/bg_sound_controller.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/effects/button_effect.hpp"
#include "game/effects/down_arrow_effect.hpp"
#include "game/effects/left_arrow_effect.hpp"
#include "game/effects/loop_rotate.hpp"
#include "game/effects/reverse_normals.hpp"
#include "game/effects/rotation.hpp"
#include "game/effects/scale_btn_effect.hpp"
#include "game/effects/scroll_script.hpp"
#include "game/effects/slide_effect.hpp"

namespace game {

void register_effect_scripts() {
    engine::Registry& r = engine::Registry::global();
    r.add<LoopRotate>();
    r.add<Rotation>();
    r.add<ButtonEffect>();
    r.add<ArrowEffect>();
    r.add<ScaleBtnEffect>();
    r.add<DownArrowEffect>();
    r.add<LeftArrowEffect>();
    r.add<BlinkEffect>();
    r.add<ScrollScript>();
    r.add<ReverseNormals>();
    r.add<SlideEffect>();
    r.add<BgSoundController>();
}

}  // namespace game
