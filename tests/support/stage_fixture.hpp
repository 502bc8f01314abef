#pragma once
// A kitchen stage loaded from its real scene file and played as a child
// plays it: taps on sprite buttons, a finger that lands on an object, slides
// and lifts, and the input scripts of assets/autoplay. The scene it leaves
// for is a bare inline scene, so that a stage can be tested on its own.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/events.hpp"
#include "tests/support/game_fixture.hpp"

namespace test {

struct ArrowPlace {
    float x, y, turn, size = 1;
};

enum class NextScene { bare, real };

// Whether the child can see the guide arrow: its sprite is there and drawn,
// not fully transparent, and inside the camera's view (a parked arrow is not).
bool guide_arrow_visible(const engine::Engine& e);

// What the player presses, drags or is pointed at that lies under the
// collider of the named object (a control laid over the scene), said as
// the objects' paths; empty when nothing does, or when the object has no
// collider yet. Objects of the control's own tree and colliders the width
// of the whole view (a loading overlay's, a panel's veil) do not count;
// the guide arrow counts while it shows.
std::string under_control(engine::Engine& e, const std::string& control);

// Plays assets/autoplay/scene<N>.txt on the game from where it is; false with
// the reason when the script cannot be read or a command fails. With `until`,
// the play stops before the script's first line that starts with it (a
// stage played up to a step, as the child reaches it), and fails when no
// line does. A check given runs after every frame of the play.
::testing::AssertionResult play_autoplay(Game& game, int scene, const std::string& until = {},
                                         const std::function<void()>& after_each_frame = {});

class StageFixture {
public:
    // Loads the stage; with past_the_overlay its loading overlay has gone.
    StageFixture(int scene, int next_scene, bool past_the_overlay = true, NextScene next = NextScene::bare);
    // The stage from a changed copy of its scene file, past its overlay.
    StageFixture(int scene, int next_scene, const std::string& scene_text);
    static constexpr double loading_seconds = 2.5;

    engine::HeadlessDriver& driver() { return game.driver; }
    double now() const { return game.engine.time(); }

    // Any object by name, active or not (null once destroyed).
    engine::GameObject* object(const std::string& name) const;
    bool active(const std::string& name) const;
    bool button_enabled(const std::string& name) const;
    // The alpha of the object's sprite tint.
    float alpha(const std::string& name) const;
    template <class Script>
    std::size_t scripts_on(const std::string& name) const {
        std::size_t n = 0;
        if (engine::GameObject* o = object(name))
            for (const auto& c : o->components())
                if (dynamic_cast<Script*>(c.get()) && !c->destroyed()) ++n;
        return n;
    }

    void expect_arrow(const ArrowPlace& p, const std::string& when) const;

    // A completed tap on a sprite button, and the button's pressed wait.
    void tap(const std::string& name);
    // A finger lands on the object (or a point) and stays a few frames.
    void press(const std::string& name);
    void press_at(const engine::Vec3& world);
    // The finger slides in a straight line, one step a frame, and stops
    // early once `stop` holds after a frame.
    void glide_to(const engine::Vec3& to, double seconds = 0.5, const std::function<bool()>& stop = {});
    // The finger jumps to the point; the next frame sees it there.
    void move_to(const engine::Vec3& world);
    void lift();
    // Puts the pointer's world point exactly on (x, y): the camera is centred
    // there and the pointer sits in the middle of the screen, where the
    // camera's conversion adds nothing to its own place. A drag started
    // there has no grab offset, so the dragged origin follows the point.
    void point_exactly_at(float x, float y);
    // The finger lands exactly on (x, y) and one frame sees the press.
    void press_exactly_at(float x, float y);
    // Runs the frames until the game clock reaches the time, at the most
    // `limit` seconds; a hair early counts, so that a time added up from
    // frame times is reached on its own frame.
    void run_until_time(double time, double limit = 30);

    // The first event of that kind and text (and detail, when given), or null.
    const engine::Event* first(engine::EventKind kind, const std::string& text, const std::string& detail = "") const;
    // When the first such event came; a test failure (and 0) when none came.
    double time_of(engine::EventKind kind, const std::string& text, const std::string& detail = "") const;
    std::size_t count(engine::EventKind kind, const std::string& text) const;
    // How many times the line was logged.
    std::size_t logged(const std::string& line) const { return count(engine::EventKind::Log, line); }
    bool logged_in_order(const std::vector<std::string>& lines) const;
    bool next_scene_loaded() const { return game.engine.scene_index() == next_scene_; }

    // Plays assets/autoplay/scene<N>.txt from where the stage is (see the
    // free function below).
    ::testing::AssertionResult play_autoplay() { return test::play_autoplay(game, scene_); }
    // The same, and true only when the play led on to the next scene and
    // logged no fault on the way.
    ::testing::AssertionResult autoplay_leads_on();

    Game game;

private:
    StageFixture(int scene, int next_scene, bool past_the_overlay, std::map<int, std::string> inline_scenes);

    int scene_;
    int next_scene_;
    engine::Vec3 pointer_{};
};

}  // namespace test
