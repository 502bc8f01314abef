// The sound and music switches on the title and the pause panel: what is
// heard, what the pictures show, and what is kept for the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/settings_file.hpp"
#include "engine/assets/settings_store.hpp"
#include "engine/media/sound.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/register.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/stage_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::EventKind;

// The backend's side of the sound: what was started, stopped and paused.
struct HeardSounds : engine::NullPlatform {
    // The line holds only the kind of sound and the clip's name; source number, loop flag and
    // volumes are dropped. Tests can therefore count a clip's starts without knowing which object
    // played it.
    void play(std::uint64_t, const engine::AudioClip& clip, bool, float, bool music) override {
        said.push_back((music ? "music " : "play ") + clip.name);
    }
    void play_once(std::uint64_t, const engine::AudioClip& clip, float) override { said.push_back("once " + clip.name); }
    // A stop carries no clip, only the number of its source. Title::music_stop builds the same
    // text for the music.
    void stop(std::uint64_t source) override { said.push_back("stop " + std::to_string(source)); }
    void pause_effects(bool paused) override { said.push_back(paused ? "pause effects" : "resume effects"); }
    // Counts whole lines that match exactly, from the start of the run.
    std::size_t count(const std::string& line) const { return std::size_t(std::count(said.begin(), said.end(), line)); }

    std::vector<std::string> said;
};

engine::EngineConfig real_assets() {
    // The scenes name the game's scripts, so these must be registered before a scene is loaded.
    // Several tests build more than one engine in the same process, so this runs more than once.
    game::register_game_scripts();
    engine::EngineConfig config;
    config.assets = CHOCO_ASSETS;
    // Tests count sound events over a whole run and expect exact zeros, so earlier events have to
    // stay in the log.
    config.kept_events = engine::EventLog::keep_all;
    return config;
}

// The title as the game starts it: the settings read (the shipped file and
// the user's copy, when given), then the game set up, then scene 0.
struct Title {
    // The engine is given a pointer to heard while Title is still being built. Members are built
    // in the order they are declared, so heard has to stay above engine, and engine above driver.
    explicit Title(const std::optional<fs::path>& user_file = std::nullopt) : engine(real_assets(), &heard), driver(engine) {
        engine::load_settings(engine.settings(), fs::path(CHOCO_ASSETS) / "settings.json", user_file);
        // Set before the keeper is in place, so this choice can't end up in the user's file, whose
        // exact text a test below compares.
        engine.settings().set("pause_panel", true);
        // From here on, changed settings are handed to the file keeper, and its complaints are
        // collected in told. The callback holds this, so a Title must not be copied or moved.
        if (user_file) engine.settings().set_keeper(engine::file_keeper(*user_file, [this](const std::string& m) { told.push_back(m); }));
        // The kept sound and music choices have to be loaded by now: when they are off, the tune
        // must not start even once with the first scene.
        game::set_up_engine(engine);
        // load_scene_now gives back something that tests as true on failure, hence EXPECT_FALSE.
        EXPECT_FALSE(engine.load_scene_now(0));
        driver.run_for(1.5);
    }
    // Holds the finger down for 0.1 s, then leaves 0.3 s after the release so that the control has
    // acted before the caller checks anything.
    void tap(const std::string& name) {
        driver.press(driver.centre_of(name));
        driver.run_for(0.1);
        driver.release();
        driver.run_for(0.3);
    }
    std::string picture(const std::string& name) const { return engine.find_active(name).get<engine::Sprite>().image; }
    std::size_t sounds(const std::string& object) const { return engine.events().count(EventKind::Sound, object); }
    // Looks BgMusic up at each call, so the object must be active at that moment, and the text
    // names the source it has then.
    std::string music_stop() const {
        return "stop " + std::to_string(engine.find_active("BgMusic").get<engine::SoundSource>().source_id());
    }

    // Declared first so that it is also destroyed last and outlives the engine that calls it.
    HeardSounds heard;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    std::vector<std::string> told;
};

class KeptSwitches : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("choco_switches_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }
    // A file that can't be opened gives an empty string and no error.
    static std::string read(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    fs::path folder_;
};

}  // namespace

TEST(SoundSwitches, TheTitlesSwitchesAreBigEnoughAndCoverNothing) {
    Title t;
    for (const char* name : {"SoundSwitch", "MusicSwitch"}) {
        SCOPED_TRACE(name);
        const engine::Bounds area = t.engine.find_active(name).get<engine::BoxCollider>().world_bounds();
        // At least 0.9 world units each way, measured on the collider, since that is what a finger
        // hits, not the picture.
        EXPECT_GE(area.size().x, 0.9f);
        EXPECT_GE(area.size().y, 0.9f);
        // An empty name means the switch lies over no other control.
        EXPECT_EQ(test::under_control(t.engine, name), "");
    }
}

TEST(SoundSwitches, SoundOffSilencesEveryEffectAndOnBringsThemBack) {
    Title t;
    EXPECT_EQ(t.picture("SoundSwitch"), "art/common/sound_on.svg");
    t.tap("SoundSwitch");
    EXPECT_FALSE(t.engine.sound_on());
    EXPECT_EQ(t.picture("SoundSwitch"), "art/common/sound_off.svg") << "crossed out at once";

    // Taken after the switch was tapped, so only what the next two taps cause is measured.
    const std::size_t before = t.heard.said.size();
    t.tap("btnRateUs");  // the button's clicks and the check's keys
    t.tap("GateClose");
    EXPECT_EQ(t.sounds("btnRateUs") + t.sounds("GateClose"), 0u) << "no sound event";
    // The whole list must stay the same length, which rules out stops and pauses as well as new
    // sounds.
    EXPECT_EQ(t.heard.said.size(), before) << "the mixer is asked for nothing";
    EXPECT_GT(t.sounds("BgMusic"), 0u);
    // Turning the effects off must not send a stop to the music's source.
    EXPECT_EQ(t.heard.count(t.music_stop()), 0u) << "the music plays on";

    t.tap("SoundSwitch");
    EXPECT_EQ(t.picture("SoundSwitch"), "art/common/sound_on.svg");
    t.tap("btnRateUs");
    EXPECT_GT(t.sounds("btnRateUs"), 0u);
    EXPECT_GT(t.heard.count("once sounds/button_pressed.wav"), 0u);
    EXPECT_TRUE(t.engine.events().lines(EventKind::Fault).empty());
}

TEST(SoundSwitches, MusicOffStopsTheKeepersTuneAndOnStartsItAgain) {
    Title t;
    // One start is the base for the counts below. Without it, the later "still 1" would prove
    // nothing.
    ASSERT_EQ(t.heard.count("music sounds/music.ogg"), 1u);
    t.tap("MusicSwitch");
    EXPECT_EQ(t.picture("MusicSwitch"), "art/common/music_off.svg");
    EXPECT_EQ(t.heard.count(t.music_stop()), 1u);

    // Across scene loads the keeper stays silent, and a new title's keeper
    // does not bring the tune back.
    t.tap("btnPlay");
    t.driver.run_for(1);
    t.engine.load_scene(0);
    t.driver.run_for(1);
    EXPECT_EQ(t.heard.count("music sounds/music.ogg"), 1u);
    EXPECT_EQ(t.picture("MusicSwitch"), "art/common/music_off.svg") << "the new title shows the switch as it is";

    t.tap("MusicSwitch");
    // Two in all: the start with the title and this one. The scene loads in between added none.
    EXPECT_EQ(t.heard.count("music sounds/music.ogg"), 2u) << "the tune starts again";
    EXPECT_TRUE(t.engine.events().lines(EventKind::Fault).empty());
}

TEST(SoundSwitches, ThePausePanelPausesTheEffectsAndItsSwitchesAreTheTitles) {
    Title t;
    t.tap("btnPlay");
    t.driver.run_for(0.5);
    // The panel's switch has the same name as the title's, so the tap below finds the one on the
    // panel.
    t.tap("PauseButton");
    EXPECT_EQ(t.heard.count("pause effects"), 1u);
    t.tap("SoundSwitch");
    EXPECT_FALSE(t.engine.sound_on());
    t.tap("PauseResume");
    EXPECT_EQ(t.heard.count("resume effects"), 1u);
    t.engine.load_scene(0);
    t.driver.run_for(0.5);
    // The title is loaded anew, so its switch must take its picture from the engine's state and
    // not from the scene file.
    EXPECT_EQ(t.picture("SoundSwitch"), "art/common/sound_off.svg");
}

TEST(SoundSwitches, WithThePausePanelOffTheTitleHasNoSwitchesAndKeptChoicesAreNotApplied) {
    // Title isn't used here because it turns the pause panel on. These settings must also be made
    // before set_up_engine, which is where kept choices would be applied.
    HeardSounds heard;
    engine::Engine e(real_assets(), &heard);
    e.settings().set("pause_panel", false);
    e.settings().set("sound_on", false);
    e.settings().set("music_on", false);
    game::set_up_engine(e);
    ASSERT_FALSE(e.load_scene_now(0));
    engine::HeadlessDriver(e).run_for(0.5);
    EXPECT_EQ(e.find_active_or_null("SoundSwitch"), nullptr);
    EXPECT_EQ(e.find_active_or_null("MusicSwitch"), nullptr);
    // sound_on is false in the settings, yet the engine's sound stays on. With no switches to tap,
    // a kept "off" would leave the player no way back.
    EXPECT_TRUE(e.sound_on());
    EXPECT_EQ(heard.count("music sounds/music.ogg"), 1u);
}

// ----------------------------------------------------------------------------
// Kept for the next start
// ----------------------------------------------------------------------------

TEST_F(KeptSwitches, TheChoiceSurvivesARestartAndTheUserFileKeepsItsOtherKeys) {
    const fs::path user = write("settings.json", "{\n  \"renderer\": \"software\",\n  \"sound_volume\": 0.5,\n  \"store_url\": \"https://shop.example/cake\"\n}\n");
    {
        // The block ends the first game before the file is read and the second one starts, as a
        // real restart would.
        Title first(user);
        first.tap("SoundSwitch");
        first.tap("MusicSwitch");
        EXPECT_TRUE(first.told.empty());
    }
    // The old keys keep their order and values, and the new ones follow in the order they were
    // tapped. The comparison is exact, so any other setting written to the file would fail it.
    EXPECT_EQ(read(user),
              "{\n  \"renderer\": \"software\",\n  \"sound_volume\": 0.5,\n  \"store_url\": \"https://shop.example/cake\",\n"
              "  \"sound_on\": false,\n  \"music_on\": false\n}\n");
    // The new text goes through a file with .new added to its name, and none may be left once the
    // write is done.
    EXPECT_FALSE(fs::exists(folder_ / "settings.json.new"));

    Title second(user);
    EXPECT_FALSE(second.engine.sound_on());
    EXPECT_FALSE(second.engine.music_on());
    EXPECT_EQ(second.picture("SoundSwitch"), "art/common/sound_off.svg");
    EXPECT_EQ(second.picture("MusicSwitch"), "art/common/music_off.svg");
    EXPECT_EQ(second.heard.count("music sounds/music.ogg"), 0u) << "the tune stays off from the start";
    EXPECT_EQ(second.engine.settings().text("renderer"), "software");

    second.tap("SoundSwitch");
    EXPECT_NE(read(user).find("\"sound_on\": true"), std::string::npos);
}

TEST_F(KeptSwitches, AnInterruptedWriteNeverDamagesTheOldFile) {
    const std::string old_text = "{\"sound_volume\": 0.25, \"sound_on\": false}";
    const fs::path user = write("settings.json", old_text);
    // A write cut short: its new file half written and never renamed.
    write("settings.json.new", "{\"sound_on\": tr");
    engine::Settings settings;
    // No message is expected: the broken .new file beside the settings is not read at all.
    EXPECT_TRUE(engine::load_settings(settings, fs::path(CHOCO_ASSETS) / "settings.json", user).empty());
    EXPECT_FALSE(settings.flag("sound_on", true)) << "the old file is read as it was";
    EXPECT_EQ(read(user), old_text);

    // nullopt means success. The half-written leftover must not stop a later write, which replaces
    // it.
    EXPECT_EQ(engine::keep_setting_in_file(user, "music_on", false), std::nullopt);
    // The one-line file comes back with one key to a line; its old values are unchanged and
    // music_on is added at the end.
    EXPECT_EQ(read(user), "{\n  \"sound_volume\": 0.25,\n  \"sound_on\": false,\n  \"music_on\": false\n}\n");
    EXPECT_FALSE(fs::exists(folder_ / "settings.json.new"));
}

TEST_F(KeptSwitches, AFileThatCannotBeWrittenOrIsNotSettingsIsLeftAndSaidOnce) {
    struct Case {
        const char* what;
        std::string existing;  // the user file's text; empty: a missing file
        bool folder_is_a_file;
        const char* message_part;
    };
    const Case cases[] = {
        {"hand-written text that is not JSON", "{\"sound_on\": tr", false, "not valid JSON"},
        {"a JSON list", "[1, 2]", false, "holds a JSON array, not an object of settings"},
        {"no folder to write in", "", true, "cannot create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = folder_ / "case";
        // remove_all takes a file as well as a folder, so this clears whichever of the two the
        // path holds.
        fs::remove_all(folder);
        fs::path user = folder / "settings.json";
        if (c.folder_is_a_file) {
            // A plain file now stands where the parent folder is needed, so nothing can be created
            // below it.
            write("case", "a file where the folder should be");
        } else {
            fs::create_directories(folder);
            std::ofstream(user) << c.existing;
        }
        std::vector<std::string> told;
        // A new keeper for each case, since the keeper itself remembers that it has already
        // complained.
        auto keeper = engine::file_keeper(user, [&](const std::string& m) { told.push_back(m); });
        keeper("sound_on", false);
        // The second write fails too but must add no second message, even though it is for another
        // key.
        keeper("music_on", false);
        ASSERT_EQ(told.size(), 1u) << "said once";
        EXPECT_NE(told[0].find(c.message_part), std::string::npos) << told[0];
        if (!c.folder_is_a_file) {
            EXPECT_EQ(read(user), c.existing) << "left as it was";
        }
        fs::remove_all(folder);
    }
}
