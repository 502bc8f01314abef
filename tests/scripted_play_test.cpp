/*
 * Covers both halves of scripted input: turning text into commands, and playing those commands on
 * a running game. A parse yields either a script or one error with its line number. For playback,
 * replay builds a game, loads the scene and hands it to replay_in, which parses the text, runs it
 * with a Host that steps the game, and reads the printed output back as one JSON value per line. A
 * command that fails during playback becomes an error line and the run continues, whereas a
 * mistake in the text stops the parse. The tests then pick lines by key and compare their values.
 */
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/scripted/scripted_play.hpp"
#include "engine/media/sound.hpp"
#include "engine/script/script.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using scripted::Action;
using scripted::Place;
using Json = nlohmann::json;

// ============================================================================
// Reading scripts
// ============================================================================

std::variant<scripted::InputScript, scripted::ParseError> parse(const std::string& text) {
    std::istringstream in(text);
    return scripted::parse_input_script(in);
}

// A Place holds either a point or an object's name; this makes the first kind. z defaults to 0,
// matching a script position with only two numbers.
Place at(float x, float y, float z = 0) { return {engine::Vec3{x, y, z}}; }
Place named(const std::string& name) { return {name}; }

struct GoodLine {
    std::string line;
    Action expected;
};

TEST(InputScript, ReadsEveryCommandWithItsDefaults) {
    // Left-out arguments show their defaults: a drag lasts 0.5 s, the Back key is held for 1
    // frame, and a move has no duration at all instead of a number. Spaces after the commas of a
    // position do not split it into several arguments, and quotes keep a name or path with a space
    // together. The values 86400 and 10000 are the limits themselves and are accepted; the table
    // of bad lines holds values just beyond them.
    const GoodLine cases[] = {
        {"wait 1.5", scripted::Wait{1.5}},
        {"wait 0", scripted::Wait{0}},
        {"frames 3", scripted::Frames{3}},
        {"press 1,2", scripted::Press{at(1, 2)}},
        {"press 1, -2, 0.5", scripted::Press{at(1, -2, 0.5f)}},
        {"  \tpress   -0.25 ,3  ", scripted::Press{at(-0.25f, 3)}},
        {"move @Pan", scripted::Move{named("Pan"), std::nullopt}},
        {"move 0,0 0.25", scripted::Move{at(0, 0), 0.25}},
        {"release", scripted::Release{}},
        {"tap @\"Main Camera\"", scripted::Tap{named("Main Camera")}},
        {"drag @Pan @PanZone", scripted::Drag{named("Pan"), named("PanZone"), 0.5}},
        {"drag 1,1 2,2 1", scripted::Drag{at(1, 1), at(2, 2), 1}},
        {"key back", scripted::BackKey{1}},
        {"key back 5", scripted::BackKey{5}},
        {"screenshot shots/title.png", scripted::Screenshot{"shots/title.png"}},
        {"screenshot \"my shots/a.png\"", scripted::Screenshot{"my shots/a.png"}},
        {"screenshot SHOT.PNG", scripted::Screenshot{"SHOT.PNG"}},
        {"dump", scripted::Dump{}},
        // The byte-order mark an editor may put at the start of the file.
        {"\xEF\xBB\xBFwait 2", scripted::Wait{2}},
        {"wait 86400", scripted::Wait{86400}},
        {"tap -10000,10000", scripted::Tap{at(-10000, 10000)}},
    };
    for (const auto& c : cases) {
        auto parsed = parse(c.line);
        // Null when the parse gave an error. The message text is evaluated only when the assertion
        // fails, so the std::get in it finds a ParseError there.
        auto* script = std::get_if<scripted::InputScript>(&parsed);
        ASSERT_NE(script, nullptr) << c.line << ": " << std::get<scripted::ParseError>(parsed).message;
        ASSERT_EQ(script->commands.size(), 1u) << c.line;
        // Compares the kind of command as well as its values.
        EXPECT_EQ(script->commands[0].action, c.expected) << c.line;
    }
}

TEST(InputScript, SkipsBlankAndCommentLinesButKeepsTheirNumbers) {
    auto parsed = parse("# a tap\r\n\r\n   \ntap 0,0\r\n  # still a comment\ndump");
    const auto& script = std::get<scripted::InputScript>(parsed);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[0].action, Action{scripted::Tap{at(0, 0)}});
    EXPECT_EQ(script.commands[1].line, 6);
}

struct BadLine {
    std::string line;
    std::string message_part;
};

TEST(InputScript, NamesTheLineAndTheMistakeOfABadLine) {
    // The frame limit is the time limit at 60 frames a second: 86400 * 60 = 5184000. "wait 1e308"
    // is a valid double and is refused only by its range, while 1e39 is more than a float
    // coordinate can hold. The long word of 4004 bytes stays under the line limit of 4096 and so
    // reaches the command check, where its echo is cut; the line of 5005 bytes is refused for its
    // length. The NUL row gives its length of 7 because the text would otherwise end at the NUL.
    const BadLine cases[] = {
        {"jump 1,2", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "wrong number of arguments for wait (use: wait S)"},
        {"wait -1", "\"-1\" is not a number of seconds"},
        {"wait soon", "\"soon\" is not a number of seconds"},
        {"wait nan", "\"nan\" is not a number of seconds"},
        {"frames 1.5", "\"1.5\" is not a whole number of frames (0 to 5184000)"},
        {"frames -2", "\"-2\" is not a whole number of frames"},
        {"frames 99999999999999999999", "is not a whole number of frames"},
        {"press 1", "\"1\" is not a position"},
        {"press 1,2,3,4", "\"1,2,3,4\" is not a position"},
        {"press 1,x", "\"1,x\" is not a position"},
        {"press 1,,2", "is not a position"},
        {"press @", "\"@\" names no object"},
        {"tap @\"Main Camera", "a quote is not closed"},
        {"move 1,2 3 4", "wrong number of arguments for move (use: move P [S])"},
        {"move 1,2 later", "\"later\" is not a number of seconds"},
        {"drag 1,2", "wrong number of arguments for drag"},
        {"release now", "wrong number of arguments for release"},
        {"key enter", "unknown key \"enter\""},
        {"key back 0", "\"0\" is not a whole number of frames (1 to 5184000)"},
        {"screenshot", "wrong number of arguments for screenshot"},
        {"dump all", "wrong number of arguments for dump"},
        // Values that would hang the run or overflow a coordinate.
        {"wait 1e308", "\"1e308\" is not a number of seconds (0 to 86400)"},
        {"move 0,0 86401", "\"86401\" is not a number of seconds (0 to 86400)"},
        {"key back 2147483648", "\"2147483648\" is not a whole number of frames (1 to 5184000)"},
        {"frames 5184001", "is not a whole number of frames (0 to 5184000)"},
        {"tap 1e39,0", "\"1e39,0\" is too far away (coordinates from -10000 to 10000)"},
        {"drag 0,0 0,-10000.5", "\"0,-10000.5\" is too far away"},
        {"screenshot shot.jpg", "screenshots are PNG pictures: \"shot.jpg\" must end in .png"},
        {"screenshot png", "\"png\" must end in .png"},
        // Text that is not a script, and words too long to echo whole.
        {std::string("wa\0it 1", 7), "the line holds a NUL byte: this is not a text file"},
        {"tap @\xff\xfe", "the line is not UTF-8 text"},
        {"\xEF\xBB\xBFwait 1", "unknown command \"\xEF\xBB\xBFwait\""},  // a mark is only skipped at the start
        {"jump" + std::string(4000, 'x'), "unknown command \"jumpxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
        {"wait " + std::string(5000, '1'), "the line is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        // Two good lines first: the error must name the third.
        auto parsed = parse("# header\nwait 1\n" + c.line + "\ndump\n");
        auto* error = std::get_if<scripted::ParseError>(&parsed);
        ASSERT_NE(error, nullptr) << c.line << " was accepted";
        EXPECT_EQ(error->line, 3) << c.line;
        EXPECT_NE(error->message.find(c.message_part), std::string::npos)
            << c.line << "\n  expected a message with: " << c.message_part << "\n  got: " << error->message;
        EXPECT_LT(error->message.size(), 200u) << "a message stays short whatever the line holds";
    }
}

// ============================================================================
// Replaying a script against a tiny scene
// ============================================================================

// The buttons' receiver: a completed tap logs and plays, the broken one
// faults, the last one quits the game.
class ScriptedPlayTarget : public engine::Script {
public:
    static constexpr const char* class_name = "ScriptedPlayTarget";
    static void reflect(engine::ClassBuilder<ScriptedPlayTarget>& c) {
        c.method("pressed", &ScriptedPlayTarget::pressed)
            .method("broken", &ScriptedPlayTarget::broken)
            .method("quitGame", &ScriptedPlayTarget::quitGame);
    }
    void pressed() {
        log("tapped");
        // The sound source is looked up on this same object, so a scene using this class for
        // "pressed" must give it a SoundSource too.
        game_object().get<engine::SoundSource>().play_once({"sounds/ding.wav"});
    }
    // Faults because the scene has no object of that name.
    void broken() { find("Nowhere"); }
    void quitGame() { engine().quit(); }
};

struct Registered {
    Registered() { engine::Registry::global().add<ScriptedPlayTarget>(); }
} registered;

// Writes one object with a 1 by 1 sprite centred on x and a button that calls touch_up on the
// object named "target". number stays 0 for methods without an argument; other values ask for a
// method that takes a number.
std::string button(const std::string& name, float x, const std::string& touch_up, int number = 0) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "Sprite", "size": [1, 1]},
              {"type": "SpriteButton", "targetObject": "target", "TouchUp": ")" + touch_up +
           R"(", "ObjectNumber": )" + std::to_string(number) + "}]}";
}

// The buttons at x = 1, -1 and -3 are one unit wide, so they do not overlap and a tap on one
// cannot hit another. label is inactive, which lets the dump test check that hidden objects are
// listed as well.
const std::string tiny_scene = test::scene_with(
    R"({"name": "target", "components": [{"type": "ScriptedPlayTarget"},
                                        {"type": "SoundSource"}]},
       {"name": "label", "active": false, "position": [0, 2, 0],
        "components": [{"type": "Text", "text": "hello"}]},)" +
    button("button", 1, "pressed") + "," + button("broken", -1, "broken") + "," + button("quitter", -3, "quitGame"));

struct Replay {
    std::vector<Json> lines;
    // -1 until the run has returned its own status.
    int status = -1;
    std::vector<std::string> screenshots;
};

// Plays the script on the game's loaded scene.
Replay replay_in(test::Game& game, const std::string& script_text) {
    std::istringstream in(script_text);
    auto parsed = scripted::parse_input_script(in);
    // Throws if the text does not parse, so a mistake in a test's script fails that test instead
    // of playing nothing.
    const auto& script = std::get<scripted::InputScript>(parsed);

    Replay result;
    scripted::Host host;
    // Lets one frame of the game pass per call. The lambdas hold references to game and result,
    // which both outlive the host.
    host.step_frame = [&] { game.driver.step(); };
    // Takes no picture and only records the path. The error text is set in both cases but counts
    // only when the result is false, as for "full.png"; for "shot.png" it must be ignored.
    host.screenshot = [&](const std::string& path, std::string& error) {
        result.screenshots.push_back(path);
        error = "disk full";
        return path != "full.png";
    };
    std::ostringstream out;
    // 60 is the frame rate, which the time stamps in the output are checked against.
    result.status = scripted::run_input_script(game.engine, script, host, 60, out);

    std::istringstream printed(out.str());
    // Parsing throws on a line that is not JSON, so stray output fails the test.
    for (std::string line; std::getline(printed, line);) result.lines.push_back(Json::parse(line));
    return result;
}

Replay replay(const std::string& script_text, const std::string& scene = tiny_scene) {
    test::Game game({{0, scene}});
    // Loaded before the script begins, so the event of this load is waiting when the run starts
    // and is printed first.
    game.load(0);
    return replay_in(game, script_text);
}

// The key tells the kind of line, such as "log", "sound", "fault" or "error". The result holds
// copies in the order they were printed.
std::vector<Json> lines_with(const Replay& r, const std::string& key) {
    std::vector<Json> found;
    for (const auto& line : r.lines)
        if (line.contains(key)) found.push_back(line);
    return found;
}

// Expects a line that has a "dump" key. The result points into that line, so the line must outlive
// it; null means no object has the name, and with equal names the first one is returned.
const Json* object_in(const Json& dump, const std::string& name) {
    for (const auto& o : dump["dump"]["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(ScriptedPlay, ReportsWhatThePlayerSeesAndHearsUntilTheGameQuits) {
    const Replay r = replay(R"(# tap the button, look, then quit
tap @button
dump
screenshot shot.png
screenshot full.png
tap @Nowhere
drag @button 3,2 0.2
tap @broken
tap @quitter
wait 5
dump
)");
    // Two failed commands and a fault do not change the status: the game ended by quitting, and
    // that counts as success.
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.lines.empty());

    // The launch load, before the script started, comes first.
    EXPECT_EQ(r.lines[0], (Json{{"t", 0.0}, {"frame", 0}, {"scene", 0}}));

    // Every line is stamped with game time and frame, at 60 frames a second.
    std::int64_t last_frame = 0;
    for (const auto& line : r.lines) {
        ASSERT_TRUE(line.contains("t") && line.contains("frame")) << line;
        // Frame 90, for example, must be stamped 1.5. The small tolerance allows for rounding.
        EXPECT_NEAR(line["t"].get<double>(), line["frame"].get<double>() / 60, 1e-6) << line;
        // Equal frames are allowed, since several things can be reported in one frame.
        EXPECT_GE(line["frame"].get<std::int64_t>(), last_frame) << line;
        last_frame = line["frame"];
    }

    // One completed tap: the drag that left the button sent nothing.
    const auto logs = lines_with(r, "log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["log"], "tapped");
    const auto sounds = lines_with(r, "sound");
    ASSERT_EQ(sounds.size(), 1u);
    // A sound line names the object that carries the source, not the button that was tapped.
    EXPECT_EQ(sounds[0]["sound"], "target");
    EXPECT_EQ(sounds[0]["clip"], "sounds/ding.wav");

    const auto faults = lines_with(r, "fault");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0]["handler"], "ScriptedPlayTarget.broken");
    EXPECT_NE(faults[0]["fault"].get<std::string>().find("Nowhere"), std::string::npos);

    // Commands that could not be carried out say so, with their line, and the run goes on.
    EXPECT_EQ(r.screenshots, (std::vector<std::string>{"shot.png", "full.png"}));
    const auto errors = lines_with(r, "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["line"], 5);
    EXPECT_EQ(errors[0]["error"], "screenshot full.png: disk full");
    EXPECT_EQ(errors[1]["line"], 6);
    EXPECT_NE(errors[1]["error"].get<std::string>().find("Nowhere"), std::string::npos);

    // The quit ends the run: the wait and the last dump never happen.
    EXPECT_EQ(r.lines.back()["quit"], true);
    // The script asks for two dumps, and the second stands after the tap that quits.
    ASSERT_EQ(lines_with(r, "dump").size(), 1u);
}

TEST(ScriptedPlay, ANameOfTwoActiveObjectsIsAnErrorNotAGuess) {
    // Three objects are called twin, but the inactive one does not count, hence the 2 in the
    // message.
    const Replay r = replay("tap @twin\ntap @single\n",
                            test::scene_with(R"({"name": "twin"}, {"name": "twin"}, {"name": "single"},
                                                {"name": "twin", "active": false})"));
    const auto errors = lines_with(r, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["line"], 1);
    EXPECT_EQ(errors[0]["error"], "@twin names 2 active objects");
    // The tap was skipped: only the second one let frames pass.
    EXPECT_EQ(r.lines.back()["frame"], 0);
}

TEST(ScriptedPlay, DumpShowsEveryObjectActiveOrNotWithWhatItCarries) {
    const Replay r = replay("frames 2\ndump\n");
    const auto dumps = lines_with(r, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    const Json& dump = dumps[0];
    EXPECT_EQ(dump["dump"]["scene"], 0);
    EXPECT_EQ(dump["frame"], 2);

    const Json* label = object_in(dump, "label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["active"], false);
    EXPECT_EQ((*label)["path"], "label");
    // The text comes from the Text component. Keys like this depend on what the object carries, so
    // label has no "collider".
    EXPECT_EQ((*label)["text"], "hello");
    EXPECT_EQ((*label)["position"], Json::array({0.0, 2.0, 0.0}));
    EXPECT_FALSE(label->contains("collider"));

    const Json* b = object_in(dump, "button");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ((*b)["active"], true);
    EXPECT_EQ((*b)["position"], Json::array({1.0, 0.0, 0.0}));
    EXPECT_EQ((*b)["scale"], Json::array({1.0, 1.0, 1.0}));
    EXPECT_EQ((*b)["tint"], Json::array({1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ((*b)["sprite"], true);
    // This frame belongs to the object's own entry. The frame of the whole line, checked above, is
    // 2.
    EXPECT_EQ((*b)["frame"], 0);
    // The button fitted a box collider to its sprite when it started.
    EXPECT_EQ((*b)["collider"]["center"], Json::array({1.0, 0.0, 0.0}));
    EXPECT_EQ((*b)["collider"]["size"][0], 1.0);
    EXPECT_EQ((*b)["collider"]["trigger"], false);
    // Components are listed in the order of the scene text: the Sprite is 0, the SpriteButton 1.
    const Json& button_entry = (*b)["components"][1];
    EXPECT_EQ(button_entry["type"], "SpriteButton");
    EXPECT_EQ(button_entry["enabled"], true);
    EXPECT_EQ(button_entry["TouchDown"], "");
    EXPECT_EQ(button_entry["TouchUp"], "pressed");
    EXPECT_EQ(button_entry["ObjectNumber"], 0);
    // Compares the whole entry, so a Sprite must show these two keys and no others.
    EXPECT_EQ((*b)["components"][0], (Json{{"type", "Sprite"}, {"enabled", true}}));
}

// Logs the pointer (screen pixels) on every frame it is held, and the Back key.
class ScriptedPlayProbe : public engine::Script {
public:
    static constexpr const char* class_name = "ScriptedPlayProbe";
    static void reflect(engine::ClassBuilder<ScriptedPlayProbe>&) {}
    void update() override {
        // True on each frame the button is down, so the log has one line per held frame and shows
        // every position on the way.
        if (input().mouse_button(0)) {
            const engine::Vec2 p = input().mouse_position();
            // Rounded to whole pixels, so that small float errors in the conversion from world to
            // screen do not alter the text.
            log("pointer " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
        }
        if (input().back_key()) log("back");
    }
};

// Has its own name because Registered is already taken in this namespace.
struct RegisteredProbe {
    RegisteredProbe() { engine::Registry::global().add<ScriptedPlayProbe>(); }
} registered_probe;

TEST(ScriptedPlay, MovesThePointerOneStepAFrameAndHoldsTheBackKeyForItsFrames) {
    // 0.05 s at 60 frames a second is 3 frames. The way from 0,0 to 2,1 is 240 by 120 pixels, so
    // each frame adds 80 and 40: 640 360 becomes 720 400, then 800 440, then 880 480. Pixel y
    // grows upwards here, like world y. The release frame logs no pointer, and the extra frame
    // that lets go of the Back key logs no "back".
    const Replay r = replay("press 0,0\nmove 2,1 0.05\nrelease\nkey back 2\ndump\n",
                            test::scene_with(R"({"name": "probe", "components": [{"type": "ScriptedPlayProbe"}]})"));
    std::vector<std::string> logs;
    for (const auto& line : lines_with(r, "log")) logs.push_back(line["log"]);
    // The world origin is the middle of the 1280x720 screen; 1 unit is 120 px.
    EXPECT_EQ(logs, (std::vector<std::string>{"pointer 640 360", "pointer 720 400", "pointer 800 440",
                                              "pointer 880 480", "back", "back"}));
    // press 1 frame, move 3, release 1, key back 2 + 1 to let go.
    ASSERT_EQ(lines_with(r, "dump").size(), 1u);
    EXPECT_EQ(lines_with(r, "dump")[0]["frame"], 8);
}

// Scene 3 parks its next button at x = 7, beyond the right edge of the
// picture (x = 5.33), with its sprite button already on.
TEST(ScriptedPlay, ATapOutsideThePictureReachesNothing) {
    test::Game game;
    game.load(3);
    // The drag ends at 0,0, inside the picture, so its start alone must be enough to refuse it.
    // The last wait gives a tap that did get through time to show itself as a sound or a scene
    // change.
    const Replay r = replay_in(game, "wait 3\ntap 7,-1.9\ndrag 7,-1.9 0,0\nwait 4\n");
    const auto errors = lines_with(r, "error");
    ASSERT_EQ(errors.size(), 2u) << "the tap and the drag, each refused";
    for (const Json& error : errors) EXPECT_NE(error["error"].get<std::string>().find("off the screen"), std::string::npos);
    // Other objects may make sounds during the waits, so only those of the button itself are ruled
    // out.
    for (const Json& sound : lines_with(r, "sound")) EXPECT_NE(sound["sound"], "NxtBtn") << sound;
    EXPECT_EQ(lines_with(r, "scene").size(), 1u) << "only the start scene";
    EXPECT_TRUE(lines_with(r, "fault").empty());
    // The button still stands where the taps were aimed, so they did not miss merely because it
    // had moved.
    EXPECT_EQ(game.find("NxtBtn").position().x, 7);
}

}  // namespace
