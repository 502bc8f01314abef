/*
 * Checks the question for grown-ups that stands between a child's tap and a web page. A Screen
 * loads the title, or a small scene with a link of its own, and a tap on a link button brings up
 * the gate. The tests then read the digits out of the prompt's words and tap the matching keys, so
 * the prompt, the language setting and the keys must agree. Whether the gate shows is judged by
 * its object being there, and what was opened by the engine's address events.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/sprite.hpp"
#include "game/flow/gate_words.hpp"
#include "game/input/sprite_button.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Vec3;

const std::string store = "https://example.org/store";

// A scene of some other screen that links out: its camera looks elsewhere
// and its file carries nothing for the check.
const std::string elsewhere = test::scene_with(R"(
    {"name": "Logo", "position": [3, 3, 0]},
    {"name": "Menu", "components": [{"type": "MainMenu", "title": "Logo"}]},
    {"name": "Rate", "position": [3, 1, 0],
     "components": [{"type": "Sprite", "image": "art/common/star.svg", "size": [1, 1]},
                    {"type": "SpriteButton", "targetObject": "Menu", "TouchUp": "rateUS"}]})");

// The digits a grown-up reads in the prompt: "Tap seven, two, five", in
// English unless another language is named.
std::vector<int> digits_in(const std::string& prompt, const std::string& language = "en") {
    const game::GateWords& words = game::gate_words_for(language);
    std::vector<int> digits;
    // The prompt is split at spaces and a trailing comma is dropped, so "seven," is found as
    // "seven". Words that are not digits, such as "Tap", add nothing, and the result keeps the
    // order in which the digits must be tapped.
    std::istringstream in(prompt);
    for (std::string word; in >> word;) {
        if (!word.empty() && word.back() == ',') word.pop_back();
        // The word list is indexed by the digit itself, so entry 7 is the word for 7. Entry 0 is
        // not tried.
        for (int d = 1; d <= 9; ++d)
            if (word == words.digits.at(std::size_t(d))) digits.push_back(d);
    }
    return digits;
}

struct Screen {
    // Scene 0 gets an empty map and so the game's own title scene. For another number, such as 9,
    // the small scene above is put in under that number.
    explicit Screen(int scene = 0) : game(scene == 0 ? std::map<int, std::string>{} : std::map<int, std::string>{{scene, elsewhere}}) {
        game.load(scene);
        game.driver.run_for(1.5);  // the title has settled
    }

    bool gate_shows() const { return game.find_or_null("ParentalGate") != nullptr; }
    // Works only while the gate shows, since it reads the prompt object. The words are looked up
    // in the language the game is set to at that moment.
    std::vector<int> asked() const {
        return digits_in(game.find("GatePrompt").get<engine::Text>().text, game.engine.settings().text("language", "en"));
    }
    void tap(const std::string& name) { tap(game.centre_of(name)); }
    void tap(const Vec3& at) {
        game.tap(at);
        // The wait lets the tap take its full effect, such as the gate coming up or going away,
        // before the caller looks.
        game.driver.run_for(0.4);
    }
    // Digit 7 is tapped on the object "GateKey7".
    void tap_key(int digit) { tap("GateKey" + std::to_string(digit)); }
    // Lists every address since the game began, in order, not just that of the last tap.
    std::vector<std::string> opened() const { return game.engine.events().lines(engine::EventKind::Url); }

    test::Game game;
};

}  // namespace

TEST(ParentalGate, TheRateButtonAsksAGrownUpFirstAndTheRightDigitsOpenTheStorePage) {
    Screen s;
    s.tap("btnRateUs");
    ASSERT_TRUE(s.gate_shows());
    EXPECT_TRUE(s.opened().empty()) << "nothing opens on the child's tap";
    EXPECT_EQ(s.game.find("GateTitle").get<engine::Text>().text, "Ask a grown-up");
    const std::vector<int> digits = s.asked();
    // The taps below index three digits, so the test stops here if the prompt gave another number.
    ASSERT_EQ(digits.size(), 3u) << s.game.find("GatePrompt").get<engine::Text>().text;

    s.tap_key(digits[0]);
    s.tap_key(digits[1]);
    EXPECT_TRUE(s.opened().empty()) << "two digits of three";
    s.tap_key(digits[2]);
    EXPECT_EQ(s.opened(), std::vector<std::string>{store});
    EXPECT_FALSE(s.gate_shows());
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(ParentalGate, ACancelOrAWrongDigitClosesItWithNoEffectAndTheTitleScreenAsItWas) {
    struct Case {
        const char* how;
        // Each way of leaving is a function without captures that acts on the screen it is given,
        // so the cases share no state.
        void (*leave)(Screen&);
    };
    const Case cases[] = {
        {"close button", [](Screen& s) { s.tap("GateClose"); }},
        {"Back key, let go, without the pause panel's controls",
         [](Screen& s) {
             s.game.engine.settings().set("pause_panel", false);
             s.game.driver.hold_back_key(true);
             // With this setting off, holding the key does nothing yet; the gate closes when it is
             // let go.
             s.game.driver.step(6);
             EXPECT_TRUE(s.gate_shows()) << "still, while the key is held";
             s.game.driver.hold_back_key(false);
             s.game.driver.step();
         }},
        {"Back key, at its press, with the pause panel's controls",
         [](Screen& s) {
             s.game.engine.settings().set("pause_panel", true);
             s.game.driver.hold_back_key(true);
             s.game.driver.step();
             EXPECT_FALSE(s.gate_shows()) << "closed at once";
             // The key stays down for five more frames and is then let go. Neither may count as
             // another Back, which the exit panel check below would show.
             s.game.driver.step(5);
             s.game.driver.hold_back_key(false);
             s.game.driver.step();
         }},
        {"wrong first digit",
         [](Screen& s) {
             const std::vector<int> digits = s.asked();
             // 3 gives 4, and 9 gives 9 % 9 + 1 = 1, so the key exists and is never the right one.
             s.tap_key(digits[0] % 9 + 1);  // the digit after it, round from 9 to 1
         }},
        {"right, then wrong",
         [](Screen& s) {
             const std::vector<int> digits = s.asked();
             s.tap_key(digits[0]);
             s.tap_key(digits[0]);  // the three digits differ, so this one is wrong
         }},
    };
    for (const Case& c : cases) {
        Screen s;
        const Vec3 title = s.game.find("Title").position();
        s.tap("btnRateUs");
        ASSERT_TRUE(s.gate_shows()) << c.how;
        c.leave(s);
        EXPECT_FALSE(s.gate_shows()) << c.how;
        // A second more gives any late effect, such as a panel sliding in, time to show.
        s.game.driver.run_for(1);
        EXPECT_TRUE(s.opened().empty()) << c.how;
        EXPECT_EQ(s.game.find("Title").position(), title) << c.how;
        // 10 is the panel's place out of view. The Back that closes the gate must not also call
        // this panel in.
        EXPECT_EQ(s.game.find("ExitPanel").position().x, 10) << c.how << ": no other panel came in";
        for (const char* b : {"btnPlay", "btnRateUs", "btnPrivacy"})
            EXPECT_TRUE(s.game.find(b).get<game::SpriteButton>().enabled()) << c.how << ": " << b;

        // The screen answers as before: the gate again, then play.
        s.tap("btnRateUs");
        EXPECT_TRUE(s.gate_shows()) << c.how << ": asked again";
        // The gate has to go first, as it would keep the tap from the play button.
        s.tap("GateClose");
        s.tap("btnPlay");
        EXPECT_TRUE(s.game.driver.run_until([&] { return s.game.engine.scene_index() == 1; }, 0.5)) << c.how;
        EXPECT_TRUE(s.game.faults().empty()) << c.how << ": " << s.game.faults().front();
    }
}

TEST(ParentalGate, WhileItShowsNothingUnderItCanBePressed) {
    Screen s;
    s.tap("btnPrivacy");
    ASSERT_TRUE(s.gate_shows());
    // The digits are noted before the stray taps, to show afterwards that those brought up no new
    // question.
    const std::vector<int> digits = s.asked();
    s.tap(Vec3{-4.45f, 2.35f, 0});  // the rate button, beside the panel
    s.tap(Vec3{4.45f, 2.35f, 0});   // the privacy button
    s.tap(Vec3{0.58f, -2.1f, 0});   // the play button, between two keys
    EXPECT_EQ(s.game.engine.scene_index(), 0);
    EXPECT_TRUE(s.opened().empty());
    EXPECT_EQ(s.asked(), digits) << "the same check still";
    EXPECT_EQ(s.game.sounds_of("btnPlay") + s.game.sounds_of("btnRateUs"), 0u);

    // All three digits are still needed and still work, so no stray tap was taken as an answer.
    for (int d : digits) s.tap_key(d);
    EXPECT_EQ(s.opened(), std::vector<std::string>{"https://example.org/privacy"}) << "the privacy page it was asked for";
}

TEST(ParentalGate, ShowsOverAnyScreenThatLinksOutWithNothingInItsFile) {
    Screen s(9);
    // The camera is moved off centre, so a gate placed at a fixed spot would fail. The panel must
    // stand at the camera's x = 2 and y = -1.
    s.game.find("Main Camera").set_local_position({2, -1, -10});
    s.tap("Rate");
    ASSERT_TRUE(s.gate_shows());
    const Vec3 panel = s.game.find("GatePanel").position();
    EXPECT_FLOAT_EQ(panel.x, 2);
    EXPECT_FLOAT_EQ(panel.y, -1);
    // The camera looks from z = -10 and the button lies at z = 0, so a smaller z is nearer to the
    // viewer.
    EXPECT_LT(panel.z, -1) << "in front of the scene";
    // The digits are read once, before the first tap. The prompt could not be read again after the
    // last one, which closes the gate.
    for (int d : s.asked()) s.tap_key(d);
    EXPECT_EQ(s.opened(), std::vector<std::string>{store});
    EXPECT_TRUE(s.game.faults().empty()) << s.game.faults().front();
}

TEST(ParentalGate, SwitchedOffTheAddressOpensAtOnceAsBefore) {
    for (const char* button : {"btnRateUs", "btnPrivacy"}) {
        Screen s;
        // The setting is changed after the scene was loaded, so it has to be read when the button
        // is tapped.
        s.game.engine.settings().set("parental_gate", false);
        s.tap(button);
        EXPECT_FALSE(s.gate_shows()) << button;
        EXPECT_EQ(s.opened().size(), 1u) << button;
    }
}

TEST(ParentalGate, SpeaksTheParentsLanguageAndItsDigitsAreTheOnesToTap) {
    struct Case {
        const char* setting;
        std::vector<std::string> system;
        const char* language;  // the one chosen
        const char* title;
        const char* first_words;  // of the prompt
    };
    // With "auto" the first system language that has words wins: region and letter case do not
    // matter, and "ja" is passed over for "it". A named language goes before the system's, but an
    // unknown one such as "xx" falls back to the system list. English is the last resort.
    const Case cases[] = {
        {"auto", {"en"}, "en", "Ask a grown-up", "Tap "},
        {"auto", {"es-MX", "en"}, "es", "Llama a un adulto", "Toca "},
        {"auto", {"fr_CA"}, "fr", "Demande à un adulte", "Touche "},
        {"auto", {"DE"}, "de", "Frag einen Erwachsenen", "Tippe "},
        {"auto", {"pt-BR"}, "pt", "Pede a um adulto", "Toca "},
        {"auto", {"ja", "it"}, "it", "Chiedi a un adulto", "Tocca "},
        {"auto", {"ja", "zh"}, "en", "Ask a grown-up", "Tap "},
        {"auto", {}, "en", "Ask a grown-up", "Tap "},
        {"fr", {"de"}, "fr", "Demande à un adulte", "Touche "},
        {"xx", {"it"}, "it", "Chiedi a un adulto", "Tocca "},
    };
    for (const Case& c : cases) {
        const std::string chosen = game::choose_gate_language(c.setting, c.system);
        SCOPED_TRACE(std::string(c.setting) + " over " + std::to_string(c.system.size()) + " system languages: " + chosen);
        EXPECT_EQ(chosen, c.language);

        Screen s;
        // The choice is tested by itself above; from here on it goes through the setting, as the
        // gate reads it.
        s.game.engine.settings().set("language", chosen);
        s.tap("btnRateUs");
        ASSERT_TRUE(s.gate_shows());
        EXPECT_EQ(s.game.find("GateTitle").get<engine::Text>().text, c.title);
        const std::string prompt = s.game.find("GatePrompt").get<engine::Text>().text;
        // A search backwards from position 0 can only match at the very start, so 0 means that the
        // prompt begins with these words.
        EXPECT_EQ(prompt.rfind(c.first_words, 0), 0u) << prompt;
        const std::vector<int> digits = s.asked();
        ASSERT_EQ(digits.size(), 3u) << prompt;
        for (int d : digits) s.tap_key(d);
        EXPECT_EQ(s.opened(), std::vector<std::string>{store}) << prompt;
    }
    EXPECT_STREQ(game::gate_words_for("").title, "Ask a grown-up") << "an unknown language gives English";
}
