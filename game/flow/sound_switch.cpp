/*
 * Builds and runs the on/off buttons for effects and music. The engine holds the live state: a tap
 * reads it, flips it, stores the result under the kind's settings key and redraws the picture from
 * it. Because the picture follows the engine and not the settings, apply_sound_switches has to run
 * before a switch starts for the two to agree.
 */
#include "game/flow/sound_switch.hpp"

#include "engine/media/sprite.hpp"
#include "game/flow/panel_parts.hpp"
#include "game/flow/shell_controls.hpp"

namespace game {

namespace {

struct KindInfo {
    const char* object_name;
    const char* setting;
    const char* picture_on;
    const char* picture_off;
};

const KindInfo& info(SoundKind kind) {
    static const KindInfo effects{"SoundSwitch", "sound_on", "art/common/sound_on.svg", "art/common/sound_off.svg"};
    static const KindInfo music{"MusicSwitch", "music_on", "art/common/music_on.svg", "art/common/music_off.svg"};
    return kind == SoundKind::music ? music : effects;
}

void set_engine_switch(engine::Engine& e, SoundKind kind, bool on) {
    if (kind == SoundKind::music) e.set_music_on(on);
    else e.set_sound_on(on);
}

}  // namespace

engine::GameObject& SoundSwitch::add(engine::Engine& e, engine::GameObject& parent, SoundKind kind, engine::Vec2 at,
                                     int layer, float size) {
    engine::GameObject& o = panel_part(e, info(kind).object_name, parent, at, layer);
    // Only a first picture: start() calls show(), which puts the off picture in its place if this
    // kind is silenced.
    add_picture(o, info(kind).picture_on, {size, size});
    add_button(o, o, "toggle");
    o.add<SoundSwitch>().music = kind == SoundKind::music;
    return o;
}

void SoundSwitch::awake() {
    if (!pause_panel_on(engine())) destroy(game_object());
}

bool SoundSwitch::is_on() const { return music ? engine().music_on() : engine().sound_on(); }

void SoundSwitch::toggle() {
    const bool on = !is_on();
    set_engine_switch(engine(), kind(), on);
    engine().settings().keep(info(kind()).setting, on);
    // Comes after the engine was switched, since show() reads the state back from there.
    show();
}

void SoundSwitch::show() {
    game_object().get<engine::Sprite>().image = is_on() ? info(kind()).picture_on : info(kind()).picture_off;
}

void apply_sound_switches(engine::Engine& e) {
    const bool switches = pause_panel_on(e);
    // With the panel off, !switches is true and the kept setting is not read, so a stored "off"
    // cannot leave the game silent with no switch to undo it.
    for (SoundKind kind : {SoundKind::effects, SoundKind::music})
        set_engine_switch(e, kind, !switches || e.settings().flag(info(kind).setting, true));
}

}  // namespace game
