/*
 * Implements the object tree: parent links, transforms, liveness and attached components. Objects
 * store local transforms, and world values are worked out on demand by climbing the parents, so
 * moving a parent needs no update of its children. Whenever a change here alters whether an object
 * or component is live, the engine is told after the new state is in place.
 */
#include "engine/scene/game_object.hpp"

#include <algorithm>
#include <utility>

#include "engine/engine.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// One inactive ancestor is enough to make the whole branch below it not live.
bool GameObject::is_live() const {
    if (destroyed_ || !in_scene_) return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active == active_) return;
    // Liveness is compared before and after because the flag alone does not settle it: switching
    // on a child of an inactive parent changes nothing yet, and the engine is not called.
    const bool was_live = is_live();
    active_ = active;
    const bool live = is_live();
    if (was_live != live) engine_->on_live_changed(*this, live);
}

Mat4 GameObject::world_matrix() const {
    Mat4 m = local_matrix();
    // Each parent's matrix goes on the left, so a point passes through the object's own transform
    // first and the root's last.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
    return m;
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->world_matrix().transform_point(local_position_) : local_position_;
}

void GameObject::set_position(const Vec3& world) {
    // The inverse of the parent's matrix turns the world point into the parent's space, which is
    // what local_position_ holds.
    local_position_ = parent_ ? parent_->world_matrix().inverse().transform_point(world) : world;
}

// World rotation angles are the sum of the angles up the chain: exact for the
// turns about one axis that a flat scene uses, and kept as plain numbers.
Vec3 GameObject::rotation() const {
    Vec3 r = local_rotation_;
    for (const GameObject* p = parent_; p; p = p->parent_) r = r + p->local_rotation_;
    return r;
}

void GameObject::set_rotation(const Vec3& world) {
    // With a parent turned by 30 degrees, a world angle of 45 is stored as 15.
    local_rotation_ = parent_ ? world - parent_->rotation() : world;
}

Vec3 GameObject::lossy_scale() const {
    Vec3 s = local_scale_;
    // Scales multiply axis by axis, without regard to rotations in between.
    for (const GameObject* p = parent_; p; p = p->parent_) s = scale(s, p->local_scale_);
    return s;
}

// A destroyed object is freed after the frame, so it can neither take a
// new parent nor be one: the list of children would keep a freed pointer.
void GameObject::set_parent(GameObject* parent) {
    if (parent == parent_) return;
    // All checks come before the first change, so a refused move leaves the tree as it was.
    if (destroyed_) throw Fault("cannot re-parent \"" + name_ + "\", which is destroyed");
    if (parent && parent->destroyed_)
        throw Fault("cannot move \"" + name_ + "\" under \"" + parent->name_ + "\", which is destroyed");
    // Climbs from the new parent to its root; meeting this object there would close a loop, and
    // every walk up the parents would then run forever.
    for (const GameObject* o = parent; o; o = o->parent_)
        if (o == this) throw Fault("cannot move \"" + name_ + "\" under itself");
    // The world values must be taken while the old parent is still linked, as these getters climb
    // through it.
    const Vec3 world_position = position();
    const Vec3 world_rotation = rotation();
    const Vec3 world_scale = lossy_scale();
    const bool was_live = is_live();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The setters work against the new parent, so they have to follow the relinking.
    set_position(world_position);
    set_rotation(world_rotation);
    const Vec3 parent_scale = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scaled by 2 becomes a local 3. On an axis where the
    // parent's scale is 0 no local value could restore it, so the world scale is stored undivided.
    local_scale_ = {parent_scale.x != 0 ? world_scale.x / parent_scale.x : world_scale.x,
                    parent_scale.y != 0 ? world_scale.y / parent_scale.y : world_scale.y,
                    parent_scale.z != 0 ? world_scale.z / parent_scale.z : world_scale.z};
    const bool live = is_live();
    // Moving between an active and an inactive branch can change liveness without any flag of this
    // object changing.
    if (was_live != live) engine_->on_live_changed(*this, live);
}

GameObject& GameObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw Fault("object \"" + name_ + "\" has no child " + std::to_string(index));
    return *children_[index];
}

// The clock is the root's, so an object moved under another root follows that root's clock from
// then on.
Clock GameObject::clock() const { return root().clock_; }

const GameObject& GameObject::root() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Casting const away is sound here: the call starts from a non-const object and parents are held
// by non-const pointers.
GameObject& GameObject::root() { return const_cast<GameObject&>(std::as_const(*this).root()); }

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

std::string GameObject::component_label(const std::type_info& type) {
    return Registry::global().of(type).name;
}

Component& GameObject::add_component(const ClassInfo& info) {
    auto c = info.create();
    Component& ref = *c;
    // Owner and class must be set before the engine hears of the component, since its engine(),
    // type_name() and is_live() go through them.
    attach(std::move(c), info);
    engine_->on_component_added(ref);
    return ref;
}

void GameObject::attach(std::shared_ptr<Component> component, const ClassInfo& info) {
    component->owner_ = this;
    // Only the address is kept, so the class info must outlive the component.
    component->info_ = &info;
    components_.push_back(std::move(component));
}

// --- Component members that need the object ---

Engine& Component::engine() const { return owner_->engine(); }

const std::string& Component::type_name() const { return info_->name; }

bool Component::is_live() const { return enabled_ && !destroyed_ && owner_->is_live(); }

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On an object that is not live the flag changes silently, since the component's liveness
    // stays false either way.
    if (!destroyed_ && owner_->is_live()) owner_->engine().on_enabled_changed(*this, enabled);
}

}  // namespace engine
