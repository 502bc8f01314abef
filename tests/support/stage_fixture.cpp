/*
 * Plays a single stage under test control: it loads the scene, moves a simulated pointer over it,
 * and answers questions about objects, the event log and what lies under a control. Pointer
 * helpers share the last world position, so a press is followed by glides or moves and ends with a
 * lift. Whole stages can also be played from their input script, with failures returned as
 * assertion results.
 */
#include "tests/support/stage_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "app/scripted/choices.hpp"
#include "app/scripted/scripted_play.hpp"
#include "engine/media/draw_list.hpp"
#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"
#include "game/input/sprite_button.hpp"

namespace test {

namespace {
constexpr float near = 1e-4f;

// Only x and y count. The comparisons are strict, so boxes that merely share an edge do not
// overlap: 0..1 and 1..2 fail on 1 < 1.
bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

// Visible means active, drawn with some alpha, and at least near the camera's view. A missing
// arrow, sprite or camera gives false.
bool guide_arrow_visible(const engine::Engine& e) {
    const engine::GameObject* arrow = e.find_active_or_null("arrow");
    if (!arrow) return false;
    const auto* sprite = arrow->try_get<engine::Sprite>();
    if (!sprite || !sprite->is_live() || sprite->tint.a <= 0) return false;
    const engine::DrawList view = engine::build_draw_list(e);
    if (!view.has_camera) return false;
    const engine::Vec2 screen = e.screen_size();
    // The width follows from the screen's shape: a half height of 3 on 1280 by 720 gives a half
    // width of about 5.33.
    const float half_height = view.half_height, half_width = half_height * screen.x / screen.y;
    // A whole side is allowed beyond the edge, not half, so an arrow partly outside the view still
    // counts, whichever way it is turned.
    const float reach = std::max(sprite->size.x, sprite->size.y) * std::abs(arrow->local_scale().x);
    const engine::Vec3 at = arrow->position();
    return std::abs(at.x - view.eye.x) < half_width + reach && std::abs(at.y - view.eye.y) < half_height + reach;
}


// A bare next scene is replaced by an inline one with only a camera; otherwise the map stays empty
// and no scene is overridden.
StageFixture::StageFixture(int scene, int next_scene, bool past_the_overlay, NextScene next)
    : StageFixture(scene, next_scene, past_the_overlay,
                   next == NextScene::bare ? std::map<int, std::string>{{next_scene, scene_with("")}}
                                           : std::map<int, std::string>{}) {}

StageFixture::StageFixture(int scene, int next_scene, const std::string& scene_text)
    : StageFixture(scene, next_scene, true, {{scene, scene_text}, {next_scene, scene_with("")}}) {}

StageFixture::StageFixture(int scene, int next_scene, bool past_the_overlay, std::map<int, std::string> inline_scenes)
    : game(std::move(inline_scenes)),
      scene_(scene),
      next_scene_(next_scene) {
    game.load(scene);
    driver().step();
    // An object that does not exist counts as inactive, so a scene without "Loading" meets the
    // condition too.
    if (past_the_overlay) driver().run_until([&] { return !active("Loading"); }, loading_seconds + 0.1);
}

// Walks all objects, so it also finds inactive ones, which `game.find` does not. Destroyed objects
// are skipped, and the first match wins when names repeat.
engine::GameObject* StageFixture::object(const std::string& name) const {
    for (const auto& o : game.engine.objects())
        if (o->name() == name && !o->destroyed()) return o.get();
    return nullptr;
}

bool StageFixture::active(const std::string& name) const {
    engine::GameObject* o = object(name);
    return o && o->is_live();
}

// The object has to exist, as the pointer is used unchecked; the same goes for `alpha`.
bool StageFixture::button_enabled(const std::string& name) const {
    return object(name)->get<game::SpriteButton>().enabled();
}

float StageFixture::alpha(const std::string& name) const { return object(name)->get<engine::Sprite>().tint.a; }

void StageFixture::expect_arrow(const ArrowPlace& p, const std::string& when) const {
    const engine::GameObject& arrow = game.find("Arrow");
    EXPECT_NEAR(arrow.local_position().x, p.x, near) << when;
    EXPECT_NEAR(arrow.local_position().y, p.y, near) << when;
    EXPECT_FLOAT_EQ(arrow.rotation().z, p.turn) << when;
    EXPECT_NEAR(arrow.local_scale().x, p.size, near) << when;
}

// The extra 0.4 s lets what the tap set off get under way before the test goes on.
void StageFixture::tap(const std::string& name) {
    game.tap(name);
    driver().run_for(0.4);
}

void StageFixture::press(const std::string& name) { press_at(game.centre_of(name)); }

// Leaves the pointer down; `lift` ends the press. The position is remembered as the starting point
// of a later `glide_to`.
void StageFixture::press_at(const engine::Vec3& world) {
    pointer_ = world;
    driver().press(world);
    driver().run_for(0.15);
}

// Moves in equal parts, one a frame, and lands exactly on `to` because the last fraction is 1. The
// frame count is cut down to a whole number: 0.26 s at 60 fps is 15.6, so 15 frames, and less than
// one frame moves nothing. When `stop` ends it early, the pointer stays where it got to, still
// pressed if it was.
void StageFixture::glide_to(const engine::Vec3& to, double seconds, const std::function<bool()>& stop) {
    const engine::Vec3 from = pointer_;
    const int frames = static_cast<int>(seconds / driver().frame_time());
    for (int i = 1; i <= frames; ++i) {
        pointer_ = engine::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        driver().move(pointer_);
        driver().step();
        if (stop && stop()) return;
    }
}

// Takes no step, so the caller decides when the next frame runs.
void StageFixture::move_to(const engine::Vec3& world) {
    pointer_ = world;
    driver().move(world);
}

void StageFixture::lift() {
    driver().release();
    driver().step();
}

// Brings the camera to the point instead of the pointer to it, so the screen centre stands for
// exactly (x, y) with no rounding on the way. `pointer_` is not changed, so a later `glide_to`
// still starts from the old position.
void StageFixture::point_exactly_at(float x, float y) {
    game.find("Main Camera").set_local_position({x, y, -10});
    const engine::Vec2 screen = game.engine.screen_size();
    driver().move_screen({screen.x / 2, screen.y / 2});
}

void StageFixture::press_exactly_at(float x, float y) {
    point_exactly_at(x, y);
    const engine::Vec2 screen = game.engine.screen_size();
    driver().press_screen({screen.x / 2, screen.y / 2});
    driver().step();
}

// The small margin absorbs rounding in the summed frame times; without it, a clock just short of
// `time` would cost an extra frame.
void StageFixture::run_until_time(double time, double limit) {
    driver().run_until([&] { return now() >= time - 1e-9; }, limit);
}

// An empty `detail` matches any event of that kind and text. Returns the earliest match in the
// log, or null.
const engine::Event* StageFixture::first(engine::EventKind kind, const std::string& text,
                                        const std::string& detail) const {
    for (const auto& e : game.engine.events().events())
        if (e.kind == kind && e.text == text && (detail.empty() || e.detail == detail)) return &e;
    return nullptr;
}

// A missing event fails the test but does not stop it; the caller goes on with 0.
double StageFixture::time_of(engine::EventKind kind, const std::string& text, const std::string& detail) const {
    const engine::Event* event = first(kind, text, detail);
    if (!event) ADD_FAILURE() << "\"" << text << "\"" << (detail.empty() ? "" : " with " + detail) << " never came";
    return event ? event->time : 0;
}

std::size_t StageFixture::count(engine::EventKind kind, const std::string& text) const {
    return game.engine.events().count(kind, text);
}

// The lines must follow one another directly: "a", "b" is not found in a log of "a", "x", "b".
bool StageFixture::logged_in_order(const std::vector<std::string>& lines) const {
    const auto log = game.log_lines();
    return std::search(log.begin(), log.end(), lines.begin(), lines.end()) != log.end();
}

::testing::AssertionResult StageFixture::autoplay_leads_on() {
    // Gathers every reason before answering, so one failure shows the script's error, the wrong
    // final scene and the faults together.
    const ::testing::AssertionResult played = play_autoplay();
    std::ostringstream wrong;
    if (!played) wrong << "\n" << played.message();
    if (!next_scene_loaded()) wrong << "\nthe play ended in scene " << game.engine.scene_index() << ", not " << next_scene_;
    for (const std::string& fault : game.faults()) wrong << "\nfault: " << fault;
    if (wrong.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.str();
}

// Lists the paths of whatever overlaps the control's box. An empty string means nothing does, or
// that the control is inactive, absent or without a box collider.
std::string under_control(engine::Engine& e, const std::string& control) {
    constexpr float view_wide = 9;
    const engine::GameObject* own = e.find_active_or_null(control);
    const auto* collider = own ? own->try_get<engine::BoxCollider>() : nullptr;
    if (!collider) return "";
    const engine::Bounds area = collider->world_bounds();
    std::string found;
    for (const engine::Collider* c : e.physics().colliders()) {
        const engine::GameObject& o = c->game_object();
        // Leaves out the control's own hierarchy, anything switched off, and colliders wider than
        // 9 units, which would otherwise overlap nearly every control.
        if (&o.root() == &own->root() || !o.is_live() || !c->enabled() || c->world_bounds().size().x > view_wide) continue;
        if (overlap(c->world_bounds(), area)) found += " " + o.path();
    }
    if (guide_arrow_visible(e)) {
        const engine::GameObject& arrow = e.find_active("arrow");
        // The arrow is checked by its sprite, as a square around its position: a width of 2 at
        // scale 0.5 reaches 0.5 each way.
        const float half = arrow.get<engine::Sprite>().size.x * std::abs(arrow.local_scale().x) / 2;
        const engine::Vec3 at = arrow.position();
        if (overlap({at - engine::Vec3{half, half, 0}, at + engine::Vec3{half, half, 0}}, area)) found += " the guide arrow";
    }
    return found;
}

::testing::AssertionResult play_autoplay(Game& game, int scene, const std::string& until,
                                         const std::function<void()>& after_each_frame) {
    const std::string path = std::string(CHOCO_ASSETS) + "/autoplay/scene" + std::to_string(scene) + ".txt";
    std::ifstream file(path);
    if (!file) return ::testing::AssertionFailure() << "cannot read " << path;
    std::ostringstream text;
    for (std::string line; std::getline(file, line);) {
        // Keeps only the lines before the first one that starts with `until`; that line itself is
        // not played.
        if (!until.empty() && line.starts_with(until)) break;
        text << line << "\n";
    }
    // The stream has failed only if the loop ran out of lines, so this tells a missing `until`
    // from a break, even one on a last line without a newline.
    if (!until.empty() && !file) return ::testing::AssertionFailure() << path << " has no line starting " << until;
    // The choices a script leaves to chance come out the same on every run.
    std::mt19937 random(1);
    auto parsed = scripted::parse_with_choices(text.str(), random);
    if (auto* error = std::get_if<scripted::ParseError>(&parsed))
        return ::testing::AssertionFailure() << path << ":" << error->line << ": " << error->message;

    scripted::Host host;
    // The callback sees the game after every scripted frame, which lets a test check a condition
    // throughout the play.
    host.step_frame = [&] {
        game.driver.step();
        if (after_each_frame) after_each_frame();
    };
    host.screenshot = [](const std::string&, std::string&) { return true; };
    std::ostringstream out;
    scripted::run_input_script(game.engine, std::get<scripted::InputScript>(parsed), host,
                               1 / game.driver.frame_time(), out);
    const std::string printed = out.str();
    // The verdict rests on the printed output, not on the returned status: a single error entry
    // fails the play, and the whole output goes into the message.
    if (printed.find("\"error\"") != std::string::npos)
        return ::testing::AssertionFailure() << "a command of " << path << " failed:\n" << printed;
    return ::testing::AssertionSuccess();
}

}  // namespace test
