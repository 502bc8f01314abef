#pragma once
// A named node of the scene: active flag, transform, ordered children and
// components. The engine owns every object; scripts hold Ref<GameObject>.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Engine;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }

    // --- active state ---
    bool active_self() const { return active_; }
    // Live: this object and all its parents are active, and it is not destroyed.
    bool is_live() const;
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }
    // The clock the object runs on: its root's.
    Clock clock() const;
    // Puts the object's whole tree (from its root down) on a clock.
    void set_clock(Clock clock) { root().clock_ = clock; }

    // --- transform ---
    const Vec3& local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) { local_position_ = p; }
    Vec3 position() const;
    void set_position(const Vec3& world);
    // Rotation angles in degrees, kept as plain numbers (-1080 is three turns).
    const Vec3& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Vec3& r) { local_rotation_ = r; }
    Vec3 rotation() const;
    void set_rotation(const Vec3& world);
    void rotate(const Vec3& delta) { local_rotation_ = local_rotation_ + delta; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) { local_scale_ = s; }
    Vec3 lossy_scale() const;
    Mat4 world_matrix() const;
    Mat4 local_matrix() const { return Mat4::trs(local_position_, local_rotation_, local_scale_); }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    // Re-parent; the object keeps its place, turn and size on screen.
    void set_parent(GameObject* parent);
    std::size_t child_count() const { return children_.size(); }
    GameObject& child(std::size_t index) const;  // throws Fault when out of range
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject& root();
    const GameObject& root() const;
    std::string path() const;

    // --- components ---
    template <class T>
    T* try_get() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T& get() const {
        if (T* t = try_get<T>()) return *t;
        throw Fault("object \"" + name_ + "\" has no " + component_label(typeid(T)));
    }
    template <class T>
    Ref<T> get_ref() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
        return {};
    }
    template <class T>
    T& add();
    Component& add_component(const ClassInfo& info);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

private:
    friend class Engine;
    friend class SceneBuilder;
    static std::string component_label(const std::type_info& type);
    void attach(std::shared_ptr<Component> component, const ClassInfo& info);

    Engine* engine_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool being_destroyed_ = false;  // its disable handlers are running
    bool persistent_ = false;
    Clock clock_ = Clock::Stage;  // read on roots only
    bool in_scene_ = false;  // false while a scene file is still being built
    Vec3 local_position_{};
    Vec3 local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
