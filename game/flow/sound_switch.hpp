#pragma once
// The player's sound and music switches: round buttons on the title (placed
// by its scene file, with a sprite button bound to `toggle`) and on the
// pause panel, a speaker and a note, crossed out while off. A tap
// switches at once: the engine silences (or brings back) that kind of
// sound, the picture shows the new state, and the choice is kept in the
// settings "sound_on" and "music_on" for the next start.
#include <string>

#include "engine/script/script.hpp"

namespace game {

enum class SoundKind { effects, music };

class SoundSwitch : public engine::Script {
public:
    static constexpr const char* class_name = "SoundSwitch";
    static void reflect(engine::ClassBuilder<SoundSwitch>& c) {
        c.field("music", &SoundSwitch::music).method("toggle", &SoundSwitch::toggle);
    }

    // A switch of the kind at (x, y) of its parent, `layer` layers in front
    // of it, named "SoundSwitch" or "MusicSwitch".
    static engine::GameObject& add(engine::Engine& e, engine::GameObject& parent, SoundKind kind, engine::Vec2 at,
                                   int layer, float size);

    // Bound to its own button.
    void toggle();

    bool music = false;  // the music's switch, else the sound effects'

private:
    // With the setting "pause_panel" off the title's switches remove themselves.
    void awake() override;
    void start() override { show(); }
    SoundKind kind() const { return music ? SoundKind::music : SoundKind::effects; }
    bool is_on() const;
    void show();
};

// The engine's switches as the settings have them (both on while the
// pause panel, and with it the switches, are switched off).
void apply_sound_switches(engine::Engine& e);

}  // namespace game
