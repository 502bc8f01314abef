// Carries out the commands of an input script, one engine frame at a time.
//
// Every command that changes the pointer or the Back key lets at least one
// frame pass after the change, so the game has seen it by the time the next
// command starts (a dump right after a release shows what the release did).
// Points are turned into screen points through the main camera when the
// command runs, as objects move and scenes change.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/scripted/json_numbers.hpp"
#include "app/scripted/output_lines.hpp"
#include "app/scripted/scripted_play.hpp"
#include "engine/platform/headless.hpp"

namespace scripted {

namespace {

constexpr double tap_hold_seconds = 0.1;
// Game time adds up frame steps in floating point; a wait of 0.1 s at 60
// frames a second is six frames, not seven.
constexpr double time_slack = 1e-9;

class Runner {
public:
    Runner(engine::Engine& engine, const Host& host, double fps, OutputLines& out)
        : engine_(engine), host_(host), fps_(fps), out_(out), driver_(engine, fps),
          pointer_(engine.input().mouse_position()) {}

    void run(const InputScript& script) {
        for (const Command& command : script.commands) {
            if (finished()) return;
            line_ = command.line;
            std::visit([this](const auto& action) { perform(action); }, command.action);
        }
    }

private:
    // ---- time ---------------------------------------------------------------

    // False once the game has quit: nothing more runs.
    bool step() {
        if (finished()) return false;
        host_.step_frame();
        return !finished();
    }

    bool finished() const { return engine_.quit_requested() || (host_.stop && host_.stop()); }

    bool pass_frames(std::int64_t frames) {
        for (std::int64_t i = 0; i < frames; ++i)
            if (!step()) return false;
        return true;
    }

    bool pass_seconds(double seconds) {
        const double end = engine_.time() + seconds - time_slack;
        while (engine_.time() < end)
            if (!step()) return false;
        return true;
    }

    std::int64_t frames_in(double seconds) const {
        return std::max<std::int64_t>(1, std::llround(seconds * fps_));
    }

    // ---- places ---------------------------------------------------------------

    // The screen point of a place now, or nothing (with an error line) when
    // its object is not there or the scene has no main camera.
    std::optional<engine::Vec2> screen_point(const Place& place) {
        try {
            const engine::Vec2 at = driver_.to_screen(world_point(place));
            // A finger cannot touch what is beside the screen.
            if (!engine_.input().in_picture(at))
                throw engine::Fault(describe(place) + " is off the screen");
            return at;
        } catch (const engine::Fault& fault) {
            out_.error(engine_, line_, fault.what());
            return std::nullopt;
        }
    }

    engine::Vec3 world_point(const Place& place) const {
        if (const auto* point = std::get_if<engine::Vec3>(&place.where)) return *point;
        const std::string& name = std::get<std::string>(place.where);
        // Aiming at one of two objects of the same name would be a guess.
        if (const std::size_t count = live_objects_named(name); count > 1)
            throw engine::Fault("@" + name + " names " + std::to_string(count) + " active objects");
        return driver_.centre_of(name);
    }

    static std::string describe(const Place& place) {
        if (const auto* name = std::get_if<std::string>(&place.where)) return "@" + *name;
        const auto& p = std::get<engine::Vec3>(place.where);
        return "the point " + to_json(p).dump();
    }

    std::size_t live_objects_named(const std::string& name) const {
        return static_cast<std::size_t>(std::count_if(engine_.objects().begin(), engine_.objects().end(),
                                                       [&](const auto& o) { return o->is_live() && o->name() == name; }));
    }

    // ---- the pointer ------------------------------------------------------------

    void pointer_down(engine::Vec2 at) {
        pointer_ = at;
        driver_.press_screen(at);
    }

    bool glide_to(engine::Vec2 to, std::int64_t frames) {
        const engine::Vec2 from = pointer_;
        for (std::int64_t k = 1; k <= frames; ++k) {
            const float f = static_cast<float>(static_cast<double>(k) / static_cast<double>(frames));
            pointer_ = {std::lerp(from.x, to.x, f), std::lerp(from.y, to.y, f)};
            driver_.move_screen(pointer_);
            if (!step()) return false;
        }
        return true;
    }

    bool pointer_up() {
        driver_.release();
        return step();
    }

    // ---- the commands -------------------------------------------------------------

    void perform(const Wait& c) { pass_seconds(c.seconds); }
    void perform(const Frames& c) { pass_frames(c.count); }

    void perform(const Press& c) {
        if (auto at = screen_point(c.at)) {
            pointer_down(*at);
            step();
        }
    }

    void perform(const Move& c) {
        if (auto to = screen_point(c.to)) glide_to(*to, c.seconds ? frames_in(*c.seconds) : 1);
    }

    void perform(const Release&) { pointer_up(); }

    void perform(const Tap& c) {
        if (auto at = screen_point(c.at)) {
            pointer_down(*at);
            if (pass_seconds(tap_hold_seconds)) pointer_up();
        }
    }

    void perform(const Drag& c) {
        auto from = screen_point(c.from);
        if (!from) return;
        auto to = screen_point(c.to);
        if (!to) return;
        pointer_down(*from);
        if (step() && glide_to(*to, frames_in(c.seconds))) pointer_up();
    }

    void perform(const BackKey& c) {
        driver_.hold_back_key(true);
        const bool running = pass_frames(c.frames);
        driver_.hold_back_key(false);
        if (running) step();
    }

    void perform(const Screenshot& c) {
        std::string error = "screenshots are not available in this run";
        if (!host_.screenshot || !host_.screenshot(c.path, error))
            out_.error(engine_, line_, "screenshot " + c.path + ": " + error);
    }

    void perform(const Dump&) { out_.dump(engine_); }

    engine::Engine& engine_;
    const Host& host_;
    double fps_;
    OutputLines& out_;
    engine::HeadlessDriver driver_;  // the screen conversions and input feeds
    engine::Vec2 pointer_;
    int line_ = 0;
};

}  // namespace

int run_input_script(engine::Engine& engine, const InputScript& script, const Host& host, double fps,
                     std::ostream& out) {
    OutputLines lines(out);
    for (const engine::Event& event : engine.events().events()) lines.event(event);

    // The engine keeps its listeners for its whole life; this one falls
    // silent when the run is over, since `out` may not outlive it.
    auto sink = std::make_shared<OutputLines*>(&lines);
    engine.events().add_listener([sink](const engine::Event& event) {
        if (*sink) (*sink)->event(event);
    });
    struct Silence {
        std::shared_ptr<OutputLines*> sink;
        ~Silence() { *sink = nullptr; }
    } silence{sink};

    play_commands(engine, script, host, fps, lines);
    return 0;
}

void play_commands(engine::Engine& engine, const InputScript& script, const Host& host, double fps,
                   OutputLines& out) {
    Runner(engine, host, fps, out).run(script);
}

}  // namespace scripted
