#include "tools/monkey/monkey.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include <unistd.h>

#include "app/autoplay/guide_follower.hpp"
#include "app/scripted/choices.hpp"
#include "app/scripted/scripted_play.hpp"
#include "engine/assets/regular_file.hpp"
#include "engine/assets/settings_file.hpp"
#include "engine/core/decimal.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/headless.hpp"
#include "game/register.hpp"

namespace monkey {

namespace {

using engine::Vec2;
using engine::Vec3;

// What the monkey is doing, told by the handler of a signal that kills the
// process (a crash the engine could not catch), so the run can be repeated.
char crash_place[200] = "";

extern "C" void tell_crash_place(int signal) {
    const char intro[] = "\nmonkey: the game crashed in ";
    ssize_t ignored = ::write(STDERR_FILENO, intro, sizeof intro - 1);
    ignored = ::write(STDERR_FILENO, crash_place, std::strlen(crash_place));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watch_for_crashes() {
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, tell_crash_place);
}

// The share of each action among the monkey's choices, in order.
struct Mix {
    double tap = 0.40, drag = 0.25, hold = 0.15, back = 0.05;  // the rest: idle
};

// One round: a new engine on the scene, monkey play, then the finish check.
class Round {
public:
    Round(const Options& options, int index, std::mt19937& random, Report& report)
        : options_(options), index_(index), random_(random), report_(report), engine_(config()),
          driver_(engine_, options.fps) {
        set_up(engine_);
        engine_.events().add_listener([this](const engine::Event& e) { note(e); });
    }

    // Monkey play for up to `seconds`; the game seconds it played.
    double play(double seconds) {
        if (auto error = engine_.load_scene_now(options_.scene)) {
            report_.errors.push_back(*error);
            return seconds;
        }
        loaded_ = true;
        std::snprintf(crash_place, sizeof crash_place, "scene %d, round %d (seed %u)", options_.scene, index_ + 1,
                      options_.seed);
        const double end = engine_.time() + seconds;
        while (!over() && engine_.time() < end) act();
        let_go();
        return std::min(seconds, engine_.time());
    }

    // The normal play from here must load another scene.
    void check_finish(const scripted::InputScript& script, const std::string& script_text) {
        if (!loaded_ || over()) return;
        write("# The normal play of the stage from here.");
        script_ << script_text;
        ++report_.finish_checks;
        const std::string why = finish(engine_, script);
        if (why.empty() || crashed_) return;
        const std::string round = "round " + std::to_string(index_ + 1) + ": ";
        report_.unfinished.push_back(round + why);
        keep_script();

        engine::Engine fresh(config());
        set_up(fresh);
        if (fresh.load_scene_now(options_.scene)) return;  // told by the first round already
        if (const std::string again = finish(fresh, script); !again.empty())
            report_.broken.push_back(round + "not finished from a new load either: " + again);
    }

    // The normal play, then (with follow_guide) the guide follower from
    // where it left the stage; empty when either asked for another scene,
    // else why neither did.
    std::string finish(engine::Engine& engine, const scripted::InputScript& script) {
        std::string why = replay(engine, script);
        if (why.empty() || !options_.follow_guide || crashed_) return why;
        const std::string followed = follow_guide(engine);
        if (followed.empty()) {
            ++report_.finished_by_guide;
            return "";
        }
        return why + "; nor by following the guide: " + followed;
    }

    // Plays the script on the engine; empty when it asked for another scene,
    // else why it did not.
    std::string replay(engine::Engine& engine, const scripted::InputScript& script) {
        const auto asked = watch_for_scene_request(engine);
        const scripted::Host host = host_for(engine);
        std::ostringstream lines;
        scripted::run_input_script(engine, script, host, options_.fps, lines);
        if (*asked) return "";
        std::string why = engine.quit_requested() ? "the game quit" : "no other scene was loaded";
        if (const auto error = lines.str().find("\"error\":"); error != std::string::npos)
            why += "; first error: " + lines.str().substr(error, lines.str().find('\n', error) - error);
        return why;
    }

    // The guide follower on the engine until it asks for another scene (or
    // the game quits, or it has had the time autoplay gives a stage);
    // empty when it asked, else why it did not.
    std::string follow_guide(engine::Engine& engine) {
        constexpr double stage_time_limit = 240;
        const auto asked = watch_for_scene_request(engine);
        const scripted::Host host = host_for(engine);
        std::ostringstream out;
        scripted::OutputLines lines(out);
        std::mt19937 picks(options_.seed);
        const double limit = engine.time() + stage_time_limit;
        autoplay::GuideFollower follower(engine, host, options_.fps, lines, picks);
        const auto stuck = follower.play(
            [&] { return *asked || crashed_ || engine.quit_requested() || engine.time() > limit; });
        if (*asked) return "";
        if (engine.quit_requested()) return "the game quit";
        return stuck.value_or("no other scene was loaded");
    }

    // A flag that turns true once the engine loads, or asks for, another scene.
    static std::shared_ptr<bool> watch_for_scene_request(engine::Engine& engine) {
        // The engine keeps its listeners: this one must not outlive the check's locals.
        auto asked = std::make_shared<bool>(false);
        engine.events().add_listener([asked](const engine::Event& e) {
            *asked = *asked || e.kind == engine::EventKind::Scene ||
                     (e.kind == engine::EventKind::Fault && e.detail == "load_scene");
        });
        return asked;
    }

    scripted::Host host_for(engine::Engine& engine) {
        scripted::Host host;
        host.step_frame = [this, &engine] {
            if (&engine == &engine_) step();
            else engine.step(1.0 / options_.fps);
        };
        return host;
    }

    // A round that logged a fault is kept too, once the finish check has
    // added the normal play (where the fault may show).
    void keep_if_faulted() {
        if (faulted_) keep_script();
    }

    // The round as an input script, when it went wrong and it is wanted;
    // written once, however many ways it went wrong.
    void keep_script() {
        if (!options_.keep || kept_) return;
        kept_ = true;
        std::error_code error;
        std::filesystem::create_directories(*options_.keep, error);
        const auto file = *options_.keep / ("scene" + std::to_string(options_.scene) + "_round" + std::to_string(index_ + 1) + ".txt");
        std::ofstream out(file);
        out << "# Monkey play of scene " << options_.scene << ", round " << index_ + 1 << " (seed " << options_.seed
            << "). Replay it with\n#   choco-cake --headless --input " << file.string() << " --scene " << options_.scene
            << " --seed " << config().seed << "\n"
            << script_.str();
        report_.kept.push_back(file.string());
    }

    void tally() const {
        if (quit_) ++report_.quits;
        else if (left_to_) ++report_.scenes_left_to[*left_to_];
    }

private:
    engine::EngineConfig config() const {
        game::register_game_scripts();
        engine::EngineConfig c;
        c.assets = options_.assets;
        c.seed = options_.seed * 7919u + static_cast<std::uint32_t>(index_);
        return c;
    }

    // As the game sets up its engine: its answer to presses not ready yet,
    // and the shipped settings.
    void set_up(engine::Engine& engine) const {
        game::set_up_engine(engine);
        engine::load_settings(engine.settings(), options_.assets / "settings.json", std::nullopt);
    }

    void note(const engine::Event& e) {
        const bool fault = e.kind == engine::EventKind::Fault ||
                           (e.kind == engine::EventKind::Log && e.text.starts_with("error: "));
        if (fault) {
            ++report_.faults[e.text];
            faulted_ = true;
        } else if (e.kind == engine::EventKind::Quit) quit_ = true;
        else if (e.kind == engine::EventKind::Scene && loaded_ && !left_to_) left_to_ = e.number;
        // The stage asked for the next scene, whose file is missing or bad.
        if (e.kind == engine::EventKind::Fault && e.detail == "load_scene" && !left_to_) left_to_ = -1;
    }

    bool over() const { return quit_ || left_to_ || crashed_; }

    // ---- frames ---------------------------------------------------------------

    void step() {
        if (crashed_ || quit_) return;
        try {
            engine_.step(1.0 / options_.fps);
        } catch (const std::exception& e) {
            crashed_ = true;
            report_.crashes.push_back("round " + std::to_string(index_ + 1) + " at " + std::to_string(engine_.time()) +
                                      " s: " + e.what());
            keep_script();
        }
    }

    void frames(int count) {
        for (int i = 0; i < count && !over(); ++i) step();
    }

    // ---- choices ----------------------------------------------------------------

    double uniform(double least, double most) { return std::uniform_real_distribution<double>(least, most)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    // Mostly a point on something that can be touched, else anywhere.
    Vec2 some_point() {
        if (chance(0.7))
            if (auto on_collider = point_on_some_collider()) return *on_collider;
        const Vec2 screen = engine_.screen_size();
        return {static_cast<float>(uniform(0, screen.x)), static_cast<float>(uniform(0, screen.y))};
    }

    std::optional<Vec2> point_on_some_collider() {
        std::vector<const engine::Collider*> colliders;
        for (const engine::Collider* collider : engine_.physics().colliders())
            if (collider->is_live()) colliders.push_back(collider);
        if (colliders.empty()) return std::nullopt;
        const auto pick = std::uniform_int_distribution<std::size_t>(0, colliders.size() - 1)(random_);
        const engine::Bounds box = colliders[pick]->world_bounds();
        const Vec3 at{static_cast<float>(uniform(box.min.x, box.max.x)), static_cast<float>(uniform(box.min.y, box.max.y)),
                      box.center().z};
        try {
            const Vec2 point = driver_.to_screen(at);
            const Vec2 screen = engine_.screen_size();
            if (point.x < 0 || point.x > screen.x || point.y < 0 || point.y > screen.y) return std::nullopt;  // out of reach
            return point;
        } catch (const engine::Fault&) {  // no main camera
            return std::nullopt;
        }
    }

    // ---- actions -----------------------------------------------------------------
    //
    // Each action is made of the input-script commands it is written down as
    // (press, move, release, frames, key back), with their timing, so that
    // the script of a round replays it.

    void act() {
        const Mix mix;
        const double r = uniform(0, 1);
        if (r < mix.tap) tap();
        else if (r < mix.tap + mix.drag) drag();
        else if (r < mix.tap + mix.drag + mix.hold) hold();
        else if (r < mix.tap + mix.drag + mix.hold + mix.back) back();
        else idle();
    }

    void tap() {
        ++report_.actions["tap"];
        press(some_point());
        wait_frames(frames_in(uniform(0.02, 0.3)));
        release();
    }

    // From something to somewhere, at any speed, sometimes resting on the way.
    void drag() {
        ++report_.actions["drag"];
        const Vec2 from = some_point(), to = some_point();
        const int steps = frames_in(uniform(0.1, 2.5));
        const int rest_at = chance(0.3) ? static_cast<int>(uniform(1, steps)) : steps;
        press(from);
        const float part = static_cast<float>(rest_at) / static_cast<float>(steps);
        glide(from, {std::lerp(from.x, to.x, part), std::lerp(from.y, to.y, part)}, rest_at);
        if (rest_at < steps) {
            wait_frames(frames_in(uniform(0.2, 1.5)));
            glide(pointer_, to, steps - rest_at);
        }
        release();
    }

    void hold() {
        ++report_.actions["hold"];
        press(some_point());
        wait_frames(frames_in(uniform(0.3, 4)));
        release();
    }

    void back() {
        ++report_.actions["back"];
        const int held = static_cast<int>(uniform(1, 4));
        write("key back " + std::to_string(held));
        driver_.hold_back_key(true);
        frames(held);
        driver_.hold_back_key(false);
        step();
    }

    void idle() {
        ++report_.actions["idle"];
        wait_frames(frames_in(uniform(0.05, 2)));
    }

    // ---- the commands -------------------------------------------------------------

    int frames_in(double s) const { return std::max(1, static_cast<int>(std::lround(s * options_.fps))); }

    void press(Vec2 at) {
        write("press " + world_text(at));
        pointer_ = at;
        driver_.press_screen(at);
        step();
    }

    void glide(Vec2 from, Vec2 to, int count) {
        write("move " + world_text(to) + " " + seconds_text(count));
        for (int k = 1; k <= count && !over(); ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(count);
            pointer_ = {std::lerp(from.x, to.x, f), std::lerp(from.y, to.y, f)};
            driver_.move_screen(pointer_);
            step();
        }
    }

    void release() {
        write("release");
        driver_.release();
        step();
    }

    void wait_frames(int count) {
        write("frames " + std::to_string(count));
        frames(count);
    }

    // Nothing held when the normal play takes over.
    void let_go() {
        if (over()) return;
        release();
        driver_.hold_back_key(false);
    }

    void write(const std::string& command) { script_ << command << "\n"; }

    // A screen point as the world point a script gives, to the float.
    std::string world_text(Vec2 screen) const {
        const Vec3 w = driver_.to_world(screen);
        return shortest(w.x) + "," + shortest(w.y);
    }
    std::string seconds_text(int count) const { return shortest(static_cast<float>(count / options_.fps)); }
    static std::string shortest(float value) { return engine::shortest_decimal(value); }

    const Options& options_;
    int index_;
    std::mt19937& random_;
    Report& report_;
    engine::Engine engine_;
    engine::HeadlessDriver driver_;
    bool loaded_ = false, quit_ = false, crashed_ = false, faulted_ = false, kept_ = false;
    std::optional<int> left_to_;
    Vec2 pointer_{};
    std::ostringstream script_;  // what the monkey did, as an input script
};

// The normal play, read and as text.
struct Autoplay {
    scripted::InputScript script;
    std::string text;
};

std::optional<Autoplay> read_autoplay(const Options& options, Report& report) {
    if (!options.autoplay) return std::nullopt;
    engine::FileRead file = engine::read_regular_file(*options.autoplay, 64u << 20);
    if (!file.ok()) {
        report.errors.push_back(options.autoplay->string() + ": cannot be read: " + file.problem);
        return std::nullopt;
    }
    std::mt19937 random(options.seed);
    auto parsed = scripted::parse_with_choices(file.bytes, random);
    if (const auto* error = std::get_if<scripted::ParseError>(&parsed)) {
        report.errors.push_back(options.autoplay->string() + ":" + std::to_string(error->line) + ": " + error->message);
        return std::nullopt;
    }
    return Autoplay{std::get<scripted::InputScript>(std::move(parsed)), std::move(file.bytes)};
}

}  // namespace

std::size_t Report::fault_count() const {
    std::size_t n = 0;
    for (const auto& [kind, count] : faults) n += count;
    return n;
}

Report play(const Options& options) {
    watch_for_crashes();
    Report report;
    report.scene = options.scene;
    report.seed = options.seed;
    const auto autoplay = read_autoplay(options, report);
    std::mt19937 random(options.seed);
    while (report.game_seconds < options.game_seconds && report.errors.empty() && report.crashes.size() < 10) {
        Round round(options, report.rounds, random, report);
        ++report.rounds;
        // Rounds of any length up to the longest, so that stages which move on
        // by themselves are checked at every point of their run.
        const double length = std::uniform_real_distribution<double>(1, options.round_seconds)(random);
        report.game_seconds += round.play(std::min(length, options.game_seconds - report.game_seconds));
        round.tally();
        if (autoplay) round.check_finish(autoplay->script, autoplay->text);
        round.keep_if_faulted();
    }
    return report;
}

namespace {

// A list that may run long, shown up to a few items.
void print_some(std::ostream& out, const std::vector<std::string>& items, const std::string& before) {
    constexpr std::size_t shown = 5;
    for (std::size_t i = 0; i < items.size() && i < shown; ++i) out << before << items[i] << "\n";
    if (items.size() > shown) out << before << "... and " << items.size() - shown << " more\n";
}

}  // namespace

void print(const Report& r, std::ostream& out) {
    out << "scene " << r.scene << " (seed " << r.seed << "): " << r.game_seconds << " s of monkey play in " << r.rounds
        << " rounds:";
    for (const auto& [action, count] : r.actions) out << " " << count << " " << action;
    out << "\n";
    print_some(out, r.errors, "  cannot play: ");
    out << "  crashes: " << r.crashes.size() << "\n";
    print_some(out, r.crashes, "    ");
    out << "  rounds that quit the game: " << r.quits << "\n";
    for (const auto& [scene, count] : r.scenes_left_to)
        out << "  rounds that " << (scene < 0 ? "asked for a scene that could not be loaded" : "loaded scene " + std::to_string(scene))
            << ": " << count << "\n";
    if (r.finish_checks == 0) {
        out << "  finish check: none (no normal play, or every round ended early)\n";
    } else {
        out << "  finish check: the normal play finished the stage after " << r.finish_checks - int(r.unfinished.size())
            << " of " << r.finish_checks << " rounds\n";
        if (r.finished_by_guide > 0)
            out << "    of which the guide follower finished it where the normal play did not: " << r.finished_by_guide
                << "\n";
        print_some(out, r.unfinished, "    not finished from where the monkey left it, ");
        print_some(out, r.broken, "    BROKEN after ");
    }
    print_some(out, r.kept, "  kept as a script: ");
    out << "  faults: " << r.fault_count() << (r.faults.empty() ? "" : ", by kind:") << "\n";
    std::vector<std::pair<std::size_t, std::string>> kinds;
    for (const auto& [kind, count] : r.faults) kinds.emplace_back(count, kind);
    std::sort(kinds.rbegin(), kinds.rend());
    for (const auto& [count, kind] : kinds) out << "    " << count << "  " << kind << "\n";
}

}  // namespace monkey
