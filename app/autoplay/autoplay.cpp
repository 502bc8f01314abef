#include "app/autoplay/autoplay.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>

#include "app/autoplay/guide_follower.hpp"
#include "app/scripted/choices.hpp"
#include "app/scripted/output_lines.hpp"
#include "engine/assets/regular_file.hpp"
#include "game/effects/bg_sound_controller.hpp"

namespace autoplay {

namespace {

constexpr int scene_count = 10;
// Far more than any stage's normal play.
constexpr std::size_t max_script_bytes = 64u << 20;
constexpr int title_scene = 0, intro_scene = 1, final_scene = 9;

// The final screen leads home to the title or straight back to the intro;
// every other scene to the one after it.
bool follows(int scene, int next) {
    if (scene == final_scene) return next == title_scene || next == intro_scene;
    return next == scene + 1;
}

long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

// The memory the process holds now (its resident size), unlike the peak,
// which never goes down; 0 where the system does not say.
long resident_memory_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The text of every scene's script, read once; each play of a scene makes
// its choices afresh.
class StageScripts {
public:
    bool read(const std::filesystem::path& folder, std::ostream& problems) {
        for (int scene = 0; scene < scene_count; ++scene) {
            paths_[scene] = folder / ("scene" + std::to_string(scene) + ".txt");
            engine::FileRead file = engine::read_regular_file(paths_[scene], max_script_bytes);
            if (!file.ok()) {
                problems << paths_[scene].string() << ": cannot be read: " << file.problem << "\n";
                return false;
            }
            texts_[scene] = std::move(file.bytes);
        }
        return true;
    }

    std::optional<scripted::InputScript> make(int scene, std::mt19937& random, double pause_before_touch,
                                              std::ostream& problems) const {
        auto parsed = scripted::parse_with_choices(texts_[scene], random);
        if (auto* error = std::get_if<scripted::ParseError>(&parsed)) return bad(scene, *error, problems);
        auto script = std::get<scripted::InputScript>(std::move(parsed));
        if (pause_before_touch > 0) add_pauses(script, pause_before_touch);
        return script;
    }

private:
    std::nullopt_t bad(int scene, const scripted::ParseError& error, std::ostream& problems) const {
        problems << paths_[scene].string() << ':' << error.line << ": " << error.message << '\n';
        return std::nullopt;
    }

    static void add_pauses(scripted::InputScript& script, double seconds) {
        const scripted::Action pause = scripted::Wait{seconds};
        std::vector<scripted::Command> paced;
        paced.reserve(2 * script.commands.size());
        for (auto& command : script.commands) {
            const auto& a = command.action;
            if (std::holds_alternative<scripted::Tap>(a) || std::holds_alternative<scripted::Drag>(a) ||
                std::holds_alternative<scripted::Press>(a))
            {
                // A copy that becomes the pause keeps the touch's line number.
                paced.push_back(command);
                paced.back().action = pause;
            }
            paced.push_back(std::move(command));
        }
        script.commands = std::move(paced);
    }

    std::array<std::filesystem::path, scene_count> paths_;
    std::array<std::string, scene_count> texts_;
};

// Reports the game's events as they happen and remembers what autoplay
// judges by: the first fault, and the scene loaded since the last reset.
class Watch {
public:
    Watch(engine::Engine& engine, scripted::OutputLines& lines) : sink_(std::make_shared<State>()) {
        sink_->lines = &lines;
        engine.events().add_listener([sink = sink_](const engine::Event& event) {
            if (!sink->lines) return;
            sink->lines->event(event);
            if (event.kind == engine::EventKind::Fault && !sink->fault) sink->fault = event.text;
            if (event.kind == engine::EventKind::Scene) sink->loaded = event.number;
        });
    }
    // The engine keeps its listeners for its whole life; this one falls silent.
    ~Watch() { sink_->lines = nullptr; }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void expect_load() { sink_->loaded.reset(); }
    const std::optional<int>& loaded() const { return sink_->loaded; }
    const std::optional<std::string>& fault() const { return sink_->fault; }

private:
    struct State {
        scripted::OutputLines* lines = nullptr;
        std::optional<std::string> fault;
        std::optional<int> loaded;
    };
    std::shared_ptr<State> sink_;
};

// At the final screen exactly one finished cake and one music keeper have
// come through the loads; anything else is a leak or a loss.
std::optional<std::string> check_survivors(const engine::Engine& engine) {
    int cakes = 0, keepers = 0;
    for (const auto& object : engine.objects()) {
        if (!object->is_live()) continue;
        if (object->name() == "trey" && !object->parent()) ++cakes;
        if (object->try_get<game::BgSoundController>()) ++keepers;
    }
    if (cakes == 1 && keepers == 1) return std::nullopt;
    return "the final screen has " + std::to_string(cakes) + " finished cakes and " + std::to_string(keepers) +
           " music keepers, not one of each";
}

struct RoundStart {
    double game_seconds;
    std::int64_t frame;
    std::chrono::steady_clock::time_point wall;

    static RoundStart now(const engine::Engine& engine) {
        return {engine.time(), engine.frame(), std::chrono::steady_clock::now()};
    }
};

// The steps the guide follower took in each scene of a round.
using StepsByScene = std::array<int, scene_count>;

scripted::Json round_figures(long round, const RoundStart& start, const engine::Engine& engine,
                             const std::optional<StepsByScene>& steps) {
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start.wall;
    scripted::Json figures;
    figures["number"] = round;
    figures["game_seconds"] = engine.time() - start.game_seconds;
    figures["frames"] = engine.frame() - start.frame;
    figures["wall_seconds"] = wall.count();
    figures["peak_memory_kb"] = peak_memory_kb();
    figures["resident_memory_kb"] = resident_memory_kb();
    if (steps)
        for (int scene = 0; scene < scene_count; ++scene) figures["steps"][std::to_string(scene)] = (*steps)[scene];
    return figures;
}

}  // namespace

int run(engine::Engine& engine, const scripted::Host& host, const Plan& plan, std::ostream& out,
        std::ostream& problems) {
    StageScripts scripts;
    if (!plan.follow_guide && !scripts.read(plan.scripts, problems)) return cannot_start;
    std::mt19937 random(plan.seed);
    scripted::OutputLines lines(out);
    Watch watch(engine, lines);
    lines.report(engine, "scene", engine.scene_index());  // the start scene, as in scripted play

    auto fail = [&](int scene, const std::string& why) {
        problems << "autoplay: scene " << scene << ": " << why << '\n';
        return failed;
    };

    long round = 1;
    RoundStart start = RoundStart::now(engine);
    std::optional<StepsByScene> steps;
    if (plan.follow_guide) steps.emplace();
    while (!engine.quit_requested()) {
        const int scene = engine.scene_index();
        if (scene < 0 || scene >= scene_count) return fail(scene, "is not a scene of the game");
        if (scene == final_scene)
            if (auto why = check_survivors(engine)) return fail(scene, *why);

        watch.expect_load();
        const double deadline = engine.time() + plan.stage_time_limit;
        scripted::Host stage = host;
        stage.stop = [&] { return watch.fault() || watch.loaded() || engine.time() > deadline; };
        if (plan.follow_guide) {
            GuideFollower follower(engine, stage, plan.fps, lines, random);
            const auto stuck = follower.play(stage.stop);
            (*steps)[scene] += follower.steps();
            if (stuck) return fail(scene, *stuck);
        } else {
            auto script = scripts.make(scene, random, plan.pause_before_touch, problems);
            if (!script) return cannot_start;
            scripted::play_commands(engine, *script, stage, plan.fps, lines);
        }
        // The script may end before the scene leads on (a wait, a slide).
        while (!engine.quit_requested() && !stage.stop()) host.step_frame();

        if (engine.quit_requested()) break;
        if (watch.fault()) return fail(scene, "fault " + *watch.fault());
        if (!watch.loaded())
            return fail(scene, "did not lead on to the next scene within " + std::to_string(int(plan.stage_time_limit)) +
                                   " s of game time");
        if (!follows(scene, *watch.loaded()))
            return fail(scene, "led to scene " + std::to_string(*watch.loaded()) + ", which does not follow it");

        if (scene == final_scene) {
            lines.report(engine, "round", round_figures(round, start, engine, steps));
            if (plan.rounds && round >= *plan.rounds) break;
            ++round;
            start = RoundStart::now(engine);
            if (steps) steps.emplace();
        }
    }
    return 0;
}

}  // namespace autoplay
