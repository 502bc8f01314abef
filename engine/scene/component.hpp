#pragma once
// Base of everything that can sit on a scene object: sprites, colliders,
// sound sources, scene scripts. The engine drives the lifecycle hooks; a
// component never calls them itself.
#include <memory>
#include <string>

#include "engine/scene/ref.hpp"

namespace engine {

class Collider;
class Engine;
class GameObject;
struct ClassInfo;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    GameObject& game_object() const { return *owner_; }
    Engine& engine() const;
    const ClassInfo& class_info() const { return *info_; }
    const std::string& type_name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool destroyed() const { return destroyed_; }
    // Enabled, not destroyed, and on a live object.
    bool is_live() const;

    // --- lifecycle hooks, called by the engine only ---
    virtual void awake() {}                    // creation: first time the object is live
    virtual void on_enable() {}                // each time it becomes live and enabled
    virtual void on_disable() {}
    virtual void start() {}                    // once, before the first frame handler
    virtual void update() {}                   // frame handler
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_press() {}
    virtual void on_drag() {}
    virtual void on_release() {}
    virtual void on_destroy() {}
    virtual void animate(double /*dt*/) {}     // engine media: animations, particles

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilder;
    GameObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace engine
