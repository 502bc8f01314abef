#pragma once
// The engine: owns the scene's objects, the clocks and every facility, and
// runs one frame at a time. The order of the phases of a frame is written in
// Engine::step and nowhere else.
//
// The two clocks. Every root object runs on the stage clock or on the UI
// clock, and its children with it. Frame, pointer and trigger handlers,
// tweens, delayed calls, timed sequences and animations of an object all go
// by its clock. A scene file puts a root object on the UI clock with
// "clock": "ui"; a script does it with `object.set_clock(engine::Clock::Ui)`
// (on any object of the tree: the root's clock is set). Put the tree on its
// clock before adding the scripts that schedule work on it.
// `engine.pause_stage(true)` holds the stage: its dt is 0, its time stands
// still, and nothing on it runs (no handlers, tweens, calls, sequences or
// animations; start handlers still run, the first frame handler waits), while
// everything on the UI clock goes on. `engine.pause_stage(false)` lets it go
// on from where it stood, so a delay of 2 s still lasts 2 s of play.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/events.hpp"
#include "engine/core/picture.hpp"
#include "engine/core/random.hpp"
#include "engine/core/settings.hpp"
#include "engine/input/input.hpp"
#include "engine/media/clip_length.hpp"
#include "engine/media/screen_veil.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/script/scheduler.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class Camera;

struct EngineConfig {
    std::filesystem::path assets = "assets";
    std::uint32_t seed = 12345;
    // Scene files are assets/scenes/scene<N>.json, unless a scene's JSON text
    // is given here (tests use small inline scenes).
    int scene_count = 10;
    std::map<int, std::string> inline_scenes;
    // How many of the latest events the record keeps for readers that look
    // back (listeners see them all): a few seconds of a busy stage, a few
    // hundred kilobytes at most. Tests keep every event of their play.
    std::size_t kept_events = 4096;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {}, Platform* platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- one frame ---
    void step(double dt);

    // --- scenes ---
    // Loads at once (launch); returns the error text of a bad scene file.
    std::optional<std::string> load_scene_now(int index);
    // Requested by scripts: replaces the scene after the current frame.
    void load_scene(int index) { pending_scene_ = index; }
    int scene_index() const { return scene_index_; }
    std::filesystem::path scene_path(int index) const;

    // --- objects ---
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    GameObject& find_active(const std::string& name) const;  // throws Fault
    GameObject* find_active_or_null(const std::string& name) const;
    void destroy(GameObject& object);
    void destroy(Component& component);
    void keep_alive(GameObject& object);
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    Camera* main_camera() const;

    // --- messages by name ---
    // Calls the method on every script of the object that has it; false and
    // an error line in the log when no script answers.
    bool send_message(GameObject& target, const std::string& method, std::optional<int> arg = {});
    // Like send_message but silent when nothing answers (tween completion).
    void send_message_quiet(GameObject& target, const std::string& method);
    bool call_method(Component& script, const std::string& method, std::optional<int> arg = {});

    // --- time ---
    // time() and delta_time() are the UI clock's: how long the game has run,
    // pauses included. Each clock's own are below; see engine/core/clock.hpp.
    double time() const { return ui_clock_.time; }
    double delta_time() const { return ui_clock_.delta; }
    const ClockTime& clock_time(Clock clock) const { return clock == Clock::Ui ? ui_clock_ : stage_clock_; }
    double time(Clock clock) const { return clock_time(clock).time; }
    double delta_time(Clock clock) const { return clock_time(clock).delta; }
    // Pausing the stage: from the next frame on, the stage clock's dt is 0
    // and objects on it are held where they are (see "The two clocks" above).
    // Its sound effects are held too, and a press held on an object of the
    // stage ends there, as if the finger had been lifted, so that nothing
    // is left half-dragged when the stage goes on.
    void pause_stage(bool paused);
    bool stage_paused() const { return stage_paused_; }
    bool clock_running(Clock clock) const { return clock == Clock::Ui || !stage_paused_; }
    // Whether the object's clock runs this frame, and its frame's length
    // (both clocks have the same while the stage runs).
    bool running(const GameObject& object) const { return !stage_paused_ || object.clock() == Clock::Ui; }
    double delta_time_of(const GameObject& object) const {
        return stage_paused_ ? delta_time(object.clock()) : ui_clock_.delta;
    }
    double real_time() const;
    std::int64_t frame() const { return frame_; }
    void set_real_clock(std::function<double()> clock) { real_clock_ = std::move(clock); }

    // --- facilities ---
    EventLog& events() { return events_; }
    const EventLog& events() const { return events_; }
    void log(std::string line) { events_.record(EventKind::Log, std::move(line)); }
    void log_error(const std::string& text) { log("error: " + text); }
    void report_fault(const std::string& handler, const std::string& what);
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    ScreenVeil& veil() { return veil_; }
    const ScreenVeil& veil() const { return veil_; }
    Physics& physics() { return physics_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    ClipLengths& clip_lengths() { return clip_lengths_; }
    Platform& platform() { return *platform_; }
    const EngineConfig& config() const { return config_; }
    // The logical screen the camera maps to (engine/core/picture.hpp).
    Vec2 screen_size() const { return picture_size; }

    // A press that lands on an object carrying no live script (a sprite
    // button switched off, an object that becomes draggable later) reaches
    // no handler of the scene; the game may answer it here.
    using UnansweredPress = std::function<void(GameObject&)>;
    void set_unanswered_press(UnansweredPress handler) { unanswered_press_ = std::move(handler); }

    // The object the pointer went down on, while the pointer is still held
    // (the object gets the drag calls); null between presses.
    GameObject* held_object() const { return pointer_pressed_ ? pressed_.lock().get() : nullptr; }

    // --- sound switches ---
    // Effects and music can each be switched off. A source of a kind that is
    // off stays silent (no sound event, nothing for the backend) but keeps
    // its timing, so the game plays on as if it were heard; switched on, a
    // looping sound that is still wanted (the music, a machine's hum) plays
    // again.
    void set_sound_on(bool on);
    void set_music_on(bool on);
    bool sound_on() const { return sound_on_; }
    bool music_on() const { return music_on_; }

    void open_url(const std::string& address);
    void quit();
    bool quit_requested() const { return quit_requested_; }
    void set_cursor_visible(bool visible);

    // Runs f, turning a Fault (or any exception) into a logged fault of handler.
    template <class F>
    void guarded(const Component& c, const char* handler, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            report_fault(c.type_name() + "." + handler, e.what());
        }
    }

    // --- used by GameObject and Component ---
    void on_component_added(Component& component);
    void on_live_changed(GameObject& object, bool live);
    void on_enabled_changed(Component& component, bool enabled);
    std::uint64_t next_source_id() { return ++source_ids_; }

private:
    void start_frame(double dt);
    void run_pending_starts();
    void report_contacts();
    void route_pointer();
    void run_frame_handlers();
    void animate_media();
    void sweep_destroyed();
    void apply_pending_load();

    void activate_new(const std::vector<GameObject*>& objects);
    void enable_component(Component& c);
    void index_object(GameObject& object);
    void unindex_object(GameObject& object);
    void destroy_tree(GameObject& object);
    static void collect_children_first(GameObject& object, std::vector<GameObject*>& tree);
    void track(Component& c);
    void untrack(const Component& c);
    void call_pointer_handler(GameObject& object, void (Component::*handler)(), const char* name);
    void answer_if_unanswered(GameObject& object);
    template <class F>
    void each_live_component(GameObject& object, F&& f);
    template <class F>
    void each_live_component(F&& f);
    void switch_sounds(bool music, bool on);

    EngineConfig config_;
    NullPlatform null_platform_;
    Platform* platform_;
    EventLog events_;
    Random random_;
    Settings settings_;
    ClipLengths clip_lengths_;
    Input input_;
    Physics physics_;
    Scheduler scheduler_;
    Tweens tweens_;
    ScreenVeil veil_;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Camera*> cameras_;
    std::unordered_map<std::string, std::vector<GameObject*>> by_name_;
    std::vector<std::weak_ptr<Component>> pending_starts_;
    std::vector<std::weak_ptr<Component>> start_batch_;
    bool has_destroyed_ = false;

    std::weak_ptr<GameObject> pressed_;
    bool pointer_pressed_ = false;
    UnansweredPress unanswered_press_;

    int scene_index_ = -1;
    std::optional<int> pending_scene_;
    ClockTime stage_clock_, ui_clock_;
    bool stage_paused_ = false;
    bool sound_on_ = true, music_on_ = true;
    std::int64_t frame_ = 0;
    std::function<double()> real_clock_;
    double manual_real_time_ = 0;
    std::uint64_t source_ids_ = 0;
    bool quit_requested_ = false;
};

}  // namespace engine
