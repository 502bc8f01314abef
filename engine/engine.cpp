#include "engine/engine.hpp"

#include <algorithm>

#include "engine/assets/scene_loader.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/sound.hpp"

namespace engine {

Engine::Engine(EngineConfig config, Platform* platform)
    : config_(std::move(config)),
      platform_(platform ? platform : &null_platform_),
      events_(config_.kept_events),
      random_(config_.seed),
      clip_lengths_(config_.assets),
      scheduler_(*this) {
    events_.set_clock(&frame_, &ui_clock_.time);
}

Engine::~Engine() {
    // Objects go first so that no component outlives the facilities it uses.
    for (auto& o : objects_) o->destroyed_ = true;
    objects_.clear();
}

// ============================================================================
// One frame. The phases run in this order and in no other place:
//   1. input        latch this frame's pointer, touches and keys
//   2. contacts     trigger entries found by the physics step
//   3. pointer      press, drag and release calls to the pressed object
//   4. frame        frame handlers of live, enabled, started components
// Phases 2 to 7 reach only objects whose clock runs (see the two clocks in
// engine.hpp); both clocks advance in start_frame.
//   5. tweens       every running tween advances; completions are called
//   6. sequences    timed sequences and delayed calls that are due
//   7. media        animations, particle effects and the screen veil advance
//   8. destruction  destroyed objects and components are freed
//   9. scene load   a requested scene replaces the current one
// Start handlers of components that became live run before phases 2 and 4.
// Tweens move before sequences run, so a sequence (a sprite button's press
// routine, say) sees objects where the player will see them this frame.
// ============================================================================
void Engine::step(double dt) {
    start_frame(dt);
    input_.begin_frame();
    run_pending_starts();
    report_contacts();
    route_pointer();
    run_pending_starts();
    run_frame_handlers();
    tweens_.update(*this);
    scheduler_.run_due();
    animate_media();
    veil_.advance(dt);
    sweep_destroyed();
    apply_pending_load();
    input_.end_frame();
}

void Engine::start_frame(double dt) {
    ++frame_;
    ui_clock_.delta = dt;
    ui_clock_.time += dt;
    stage_clock_.delta = stage_paused_ ? 0 : dt;
    stage_clock_.time += stage_clock_.delta;
    manual_real_time_ += dt;
}

double Engine::real_time() const { return real_clock_ ? real_clock_() : manual_real_time_; }

void Engine::run_pending_starts() {
    while (!pending_starts_.empty()) {
        start_batch_.swap(pending_starts_);
        for (auto& weak : start_batch_) {
            auto c = weak.lock();
            if (!c || c->started_ || !c->is_live()) continue;  // started again when enabled
            c->started_ = true;
            guarded(*c, "Start", [&] { c->start(); });
        }
        start_batch_.clear();
    }
}

// Calls f on each live component of the object, in order. Components added
// meanwhile wait for the next frame; destroyed ones are only freed after the
// frame's phases, so the references stay good while f runs.
template <class F>
void Engine::each_live_component(GameObject& object, F&& f) {
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *object.components_[i];
        if (c.is_live()) f(c);
    }
}

// The same over every live object of the scene.
template <class F>
void Engine::each_live_component(F&& f) {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.is_live()) each_live_component(o, f);
    }
}

void Engine::report_contacts() {
    physics_.find_contacts([this](Collider& trigger, Collider& other) {
        if (!running(trigger.game_object())) return;
        each_live_component(trigger.game_object(), [&](Component& c) {
            if (c.started_) guarded(c, "OnTriggerEnter", [&] { c.on_trigger_enter(other); });
        });
    });
}

// Like trigger and frame handlers, pointer handlers reach only components
// that have started: one added by on_press meets the press from the next frame.
void Engine::call_pointer_handler(GameObject& object, void (Component::*handler)(), const char* name) {
    if (!object.is_live() || !running(object)) return;
    each_live_component(object, [&](Component& c) {
        if (c.started_) guarded(c, name, [&] { (c.*handler)(); });
    });
}

void Engine::route_pointer() {
    if (input_.mouse_button_down(0)) {
        pressed_.reset();
        pointer_pressed_ = true;
        if (Camera* camera = main_camera()) {
            const Ray ray = camera->screen_point_to_ray(input_.mouse_position());
            if (auto hit = physics_.raycast(ray, 1e8f)) {
                GameObject& object = hit->collider->game_object();
                pressed_ = object.weak_from_this();
                call_pointer_handler(object, &Component::on_press, "OnMouseDown");
                answer_if_unanswered(object);
            }
        }
    } else if (pointer_pressed_ && input_.mouse_button(0)) {
        if (auto object = pressed_.lock()) call_pointer_handler(*object, &Component::on_drag, "OnMouseDrag");
    }
    if (input_.mouse_button_up(0) && pointer_pressed_) {
        pointer_pressed_ = false;
        if (auto object = pressed_.lock()) call_pointer_handler(*object, &Component::on_release, "OnMouseUp");
        pressed_.reset();
    }
}

void Engine::answer_if_unanswered(GameObject& object) {
    if (!unanswered_press_ || !object.is_live() || !running(object)) return;
    for (const auto& c : object.components_)
        if (c->class_info().is_script && c->is_live()) return;
    try {
        unanswered_press_(object);
    } catch (const std::exception& e) {
        report_fault("unanswered press", e.what());
    }
}

void Engine::run_frame_handlers() {
    each_live_component([this](Component& c) {
        if (c.started_ && running(c.game_object())) guarded(c, "Update", [&] { c.update(); });
    });
}

void Engine::animate_media() {
    each_live_component([this](Component& c) {
        if (running(c.game_object())) guarded(c, "animate", [&] { c.animate(delta_time_of(c.game_object())); });
    });
}

void Engine::sweep_destroyed() {
    scheduler_.sweep();
    if (!has_destroyed_) return;
    has_destroyed_ = false;
    for (auto& o : objects_) {
        auto& cs = o->components_;
        for (auto& c : cs)
            if (c->destroyed_) untrack(*c);
        std::erase_if(cs, [](const auto& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

// ----------------------------------------------------------------------------
// Scenes
// ----------------------------------------------------------------------------

std::filesystem::path Engine::scene_path(int index) const {
    return config_.assets / "scenes" / ("scene" + std::to_string(index) + ".json");
}

void Engine::apply_pending_load() {
    if (!pending_scene_) return;
    const int index = *pending_scene_;
    pending_scene_.reset();
    if (auto error = load_scene_now(index)) report_fault("load_scene", *error);
}

std::optional<std::string> Engine::load_scene_now(int index) {
    if (index < 0 || index >= config_.scene_count) return "there is no scene " + std::to_string(index);
    std::vector<std::shared_ptr<GameObject>> staged;
    try {
        auto inline_scene = config_.inline_scenes.find(index);
        staged = inline_scene != config_.inline_scenes.end()
                     ? load_scene_text(*this, inline_scene->second, "scene " + std::to_string(index))
                     : load_scene_file(*this, scene_path(index));
    } catch (const SceneError& e) {
        return std::string(e.what());
    }

    // The old scene ends: every object that is not kept alive, and with them
    // their scripts, delayed calls, sequences and tweens. The handlers that
    // run meanwhile may create objects: those join the new scene.
    const std::size_t old_count = objects_.size();
    for (std::size_t i = 0; i < old_count; ++i) {
        GameObject& o = *objects_[i];
        if (!o.destroyed_ && !o.parent_ && !o.persistent_) destroy(o);
    }
    pressed_.reset();
    pointer_pressed_ = false;
    sweep_destroyed();

    std::vector<GameObject*> added;
    for (auto& o : staged) {
        o->in_scene_ = true;
        objects_.push_back(o);
        index_object(*o);
        for (auto& c : o->components_)
            track(*c);
        added.push_back(o.get());
    }
    // The first scene is there from the start: only a change fades in.
    if (scene_index_ != -1) veil_.scene_loaded();
    scene_index_ = index;
    events_.record(EventKind::Scene, std::to_string(index), {}, index);
    activate_new(added);
    return std::nullopt;
}

// Creation handlers of every new live object run first, then enable
// handlers, so a script can remove its object before its sounds start.
// Components added by those handlers were created and enabled as they were
// added, so each object's list is walked only as far as it was at the start.
void Engine::activate_new(const std::vector<GameObject*>& objects) {
    std::vector<std::size_t> counts;
    counts.reserve(objects.size());
    for (GameObject* o : objects) counts.push_back(o->components_.size());
    for (std::size_t k = 0; k < objects.size(); ++k) {
        GameObject* o = objects[k];
        if (!o->is_live()) continue;
        for (std::size_t i = 0; i < counts[k]; ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_ || c.awoken_) continue;
            c.awoken_ = true;
            guarded(c, "Awake", [&] { c.awake(); });
        }
    }
    for (std::size_t k = 0; k < objects.size(); ++k) {
        GameObject* o = objects[k];
        if (!o->is_live()) continue;
        for (std::size_t i = 0; i < counts[k]; ++i) {
            Component& c = *o->components_[i];
            if (!c.destroyed_ && c.enabled_) enable_component(c);
        }
    }
}

void Engine::enable_component(Component& c) {
    guarded(c, "OnEnable", [&] { c.on_enable(); });
    if (!c.started_) pending_starts_.push_back(c.weak_from_this());
}

// ----------------------------------------------------------------------------
// Objects and components
// ----------------------------------------------------------------------------

GameObject& Engine::create_object(std::string name, GameObject* parent) {
    if (parent && parent->destroyed_)
        throw Fault("cannot create \"" + name + "\" under \"" + parent->name_ + "\", which is destroyed");
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    o->in_scene_ = true;
    objects_.push_back(o);
    index_object(*o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o.get());
    }
    return *o;
}

void Engine::index_object(GameObject& object) { by_name_[object.name_].push_back(&object); }

void Engine::unindex_object(GameObject& object) {
    auto it = by_name_.find(object.name_);
    if (it == by_name_.end()) return;
    std::erase(it->second, &object);
    if (it->second.empty()) by_name_.erase(it);
}

GameObject* Engine::find_active_or_null(const std::string& name) const {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->is_live()) return o;
    return nullptr;
}

GameObject& Engine::find_active(const std::string& name) const {
    if (GameObject* o = find_active_or_null(name)) return *o;
    throw Fault("no active object named \"" + name + "\"");
}

// Components are only freed after the frame's phases and lists only grow
// meanwhile, so each loop below walks what was there when it began; a
// handler that adds a component or creates an object changes nothing here.
void Engine::destroy(GameObject& object) {
    if (object.destroyed_ || object.being_destroyed_) return;
    object.being_destroyed_ = true;  // an OnDisable that destroys it again changes nothing
    if (object.is_live()) {
        const std::size_t count = object.components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *object.components_[i];
            if (!c.destroyed_ && c.enabled_) guarded(c, "OnDisable", [&] { c.on_disable(); });
        }
    }
    if (object.destroyed_) return;  // an OnDisable destroyed a parent, and this with it
    destroy_tree(object);
    if (object.parent_) std::erase(object.parent_->children_, &object);
    has_destroyed_ = true;
}

// The whole tree is marked first, so that no handler can hang a new object
// on a part of it; the destruction handlers then run children first.
void Engine::destroy_tree(GameObject& object) {
    std::vector<GameObject*> tree;
    collect_children_first(object, tree);
    for (GameObject* o : tree) {
        o->destroyed_ = true;
        unindex_object(*o);
        tweens_.remove_all(*o);
        scheduler_.stop_sequences_of(*o);
    }
    for (GameObject* o : tree) {
        const std::size_t count = o->components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            guarded(c, "OnDestroy", [&] { c.on_destroy(); });
        }
    }
}

// The object and everything below it, each child's tree before its parent.
void Engine::collect_children_first(GameObject& object, std::vector<GameObject*>& tree) {
    for (GameObject* child : object.children_) collect_children_first(*child, tree);
    tree.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    if (component.is_live()) guarded(component, "OnDisable", [&] { component.on_disable(); });
    component.destroyed_ = true;
    scheduler_.stop_sequences_of(component);
    scheduler_.cancel_delayed_calls_of(component);
    guarded(component, "OnDestroy", [&] { component.on_destroy(); });
    has_destroyed_ = true;
}

void Engine::keep_alive(GameObject& object) { object.root().persistent_ = true; }

void Engine::on_component_added(Component& c) {
    track(c);
    GameObject& o = c.game_object();
    if (!o.in_scene_ || !o.is_live()) return;
    // Added at run time: created and enabled at once, started before its first frame.
    c.awoken_ = true;
    guarded(c, "Awake", [&] { c.awake(); });
    if (!c.destroyed_ && c.enabled_) enable_component(c);
}

void Engine::on_live_changed(GameObject& object, bool live) {
    // The parts of the tree that change with the object (those whose own
    // flag does not keep them dark anyway), each parent before its children.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->active_) stack.push_back(*it);
    }
    if (live) {
        activate_new(subtree);
        return;
    }
    for (GameObject* o : subtree) {
        scheduler_.stop_sequences_of(*o);
        const std::size_t count = o->components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *o->components_[i];
            if (!c.destroyed_ && c.enabled_ && c.awoken_) guarded(c, "OnDisable", [&] { c.on_disable(); });
        }
    }
}

void Engine::on_enabled_changed(Component& c, bool enabled) {
    if (enabled) {
        if (!c.awoken_) {
            c.awoken_ = true;
            guarded(c, "Awake", [&] { c.awake(); });
        }
        enable_component(c);
    } else {
        guarded(c, "OnDisable", [&] { c.on_disable(); });
    }
}

// Colliders and cameras are kept in lists of their own, so contacts, rays
// and the main-camera lookup never walk the whole scene.
void Engine::track(Component& c) {
    if (auto* collider = dynamic_cast<Collider*>(&c)) physics_.add(*collider);
    if (auto* camera = dynamic_cast<Camera*>(&c)) cameras_.push_back(camera);
}

// Called when a destroyed component is freed, after the frame's phases.
void Engine::untrack(const Component& c) {
    if (const auto* collider = dynamic_cast<const Collider*>(&c)) physics_.forget(*collider);
    if (const auto* camera = dynamic_cast<const Camera*>(&c)) std::erase(cameras_, camera);
}

Camera* Engine::main_camera() const {
    for (Camera* camera : cameras_)
        if (camera->main && camera->is_live()) return camera;
    return nullptr;
}

// ----------------------------------------------------------------------------
// Messages
// ----------------------------------------------------------------------------

bool Engine::call_method(Component& script, const std::string& method, std::optional<int> arg) {
    const MethodInfo* m = script.class_info().find_method(method);
    if (!m || m->takes_int != arg.has_value()) return false;
    try {
        m->call(script, arg.value_or(0));
    } catch (const std::exception& e) {
        report_fault(script.type_name() + "." + method, e.what());
    }
    return true;
}

bool Engine::send_message(GameObject& target, const std::string& method, std::optional<int> arg) {
    bool answered = false;
    if (target.is_live()) {
        const std::size_t count = target.components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto c = target.components_[i];
            if (!c->destroyed_ && call_method(*c, method, arg)) answered = true;
        }
    }
    if (!answered) log_error("SendMessage " + method + " has no receiver on \"" + target.name() + "\"");
    return answered;
}

void Engine::send_message_quiet(GameObject& target, const std::string& method) {
    if (!target.is_live()) return;
    const std::size_t count = target.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto c = target.components_[i];
        if (!c->destroyed_) call_method(*c, method);
    }
}

// ----------------------------------------------------------------------------
// Platform services
// ----------------------------------------------------------------------------

void Engine::report_fault(const std::string& handler, const std::string& what) {
    events_.record(EventKind::Fault, handler + ": " + what, handler);
}

void Engine::pause_stage(bool paused) {
    if (paused == stage_paused_) return;
    if (auto held = pressed_.lock(); paused && held && held->clock() == Clock::Stage) {
        call_pointer_handler(*held, &Component::on_release, "OnMouseUp");
        pressed_.reset();
        pointer_pressed_ = false;
    }
    stage_paused_ = paused;
    platform_->audio().pause_effects(paused);
}

void Engine::set_sound_on(bool on) {
    if (sound_on_ == on) return;
    sound_on_ = on;
    switch_sounds(false, on);
}

void Engine::set_music_on(bool on) {
    if (music_on_ == on) return;
    music_on_ = on;
    switch_sounds(true, on);
}

void Engine::switch_sounds(bool music, bool on) {
    each_live_component([music, on](Component& c) {
        if (auto* source = dynamic_cast<SoundSource*>(&c); source && source->music == music) source->switched(on);
    });
}

void Engine::open_url(const std::string& address) {
    events_.record(EventKind::Url, address);
    platform_->open_url(address);
}

void Engine::quit() {
    if (quit_requested_) return;
    quit_requested_ = true;
    events_.record(EventKind::Quit, "true");
    platform_->quit();
}

void Engine::set_cursor_visible(bool visible) {
    input_.set_cursor_visible(visible);
    platform_->set_cursor_visible(visible);
}

}  // namespace engine
