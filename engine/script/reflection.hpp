#pragma once
// Fields and methods by name. Each component class lists, once and next to
// itself, the fields a scene file may set and the methods that sprite
// buttons, delayed calls and tween completions may call by name:
//
//     static void reflect(ClassBuilder<Scene3>& c) {
//         c.field("colliders", &Scene3::colliders);
//         c.method("exautefunc", &Scene3::exautefunc);
//     }
//
// The game's own code names such a method by its member pointer, which the
// compiler checks, and reaches the call by name through the registered name
// (`method_name(&Scene3::exautefunc)` is "exautefunc").
//
// A numeric field may also give the range a scene file must keep to
// (`c.field("burst", &ParticleEffect::burst, {0, 1000})`), and a class whose
// fields name methods that it will call on other objects lists those calls
// (`c.named_calls(&SpriteButton::named_calls)`), so that the scene loader
// rejects a file with a misspelt method instead of a stage that silently
// cannot go on. A class whose data must agree with other objects of its
// scene (an item's number with its place in a list, a scroll limit with the
// picture it scrolls) checks that once the file is loaded
// (`c.scene_check(&Scene8::scene_problems)`).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/fault.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/script/sequence.hpp"

namespace engine {

// A sound clip named by its asset path (for example "sounds/pan.wav").
struct AudioClip {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

enum class FieldKind { Float, Int, Bool, String, StringList, Vec2, Vec3, Color, Clip, Object, ObjectList, ComponentRef, Json };

// The values a numeric field accepts from a scene file, both ends included;
// for vectors and colours it holds for each coordinate.
struct FieldRange {
    double least, most;
};

// A call by method name that a component will make on some object: the
// scene loader checks, once every reference of the file is resolved, that a
// component of the target answers it.
struct NamedCall {
    std::string field;                    // where the name is set, below the component ("TouchUp")
    std::string method;                   // empty: no call
    const GameObject* target = nullptr;   // null: the reference is not set
    std::string target_field;             // the field holding the target ("" for the component's own object)
    bool with_int = false;                // called with an int argument
};

// A fault in a loaded scene that only a class itself can see: the loader
// rejects the file at `field` below `component` (the checking component
// when null), saying `what`.
struct SceneProblem {
    const Component* component = nullptr;
    std::string field;
    std::string what;
};

// Every object of a loaded file, in file order (a parent before its children).
using LoadedObjects = std::vector<std::shared_ptr<GameObject>>;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::optional<FieldRange> range;
    std::function<void*(Component&)> address;
    // ComponentRef: stores the component if it has the right type.
    std::function<bool(const std::shared_ptr<Component>&, void* member)> assign_component;
    std::string target_type;
    // Json: parses the field's value; throws std::runtime_error on bad data.
    std::function<void(Component&, const nlohmann::json&)> parse_json;
};

struct MethodInfo {
    bool takes_int = false;
    std::function<void(Component&, int)> call;
    std::any member;  // the member pointer it was registered with
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool is_script = false;
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    // The calls by name a loaded component will make, for the load-time check.
    std::function<std::vector<NamedCall>(const Component&)> named_calls;
    // The faults of a loaded component's data against its scene, for the load-time check.
    std::function<std::vector<SceneProblem>(const Component&, const LoadedObjects&)> scene_check;

    const FieldInfo* find_field(std::string_view field) const;
    const MethodInfo* find_method(const std::string& method) const;
    // The name the method `member` was registered under; null if it was not.
    template <class M>
    const std::string* name_of(M member) const {
        for (const auto& [registered_name, method] : methods)
            if (const M* registered = std::any_cast<M>(&method.member); registered && *registered == member)
                return &registered_name;
        return nullptr;
    }
};

// Starts a method that is a timed sequence on its script (script.cpp).
void start_named_sequence(Component& owner, Sequence sequence, const std::string& name);

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M, class C>
        requires std::is_base_of_v<C, T>
    ClassBuilder& field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.kind = kind_of<M>(f);
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A numeric field that a scene file must keep within a range.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    ClassBuilder& field(const char* name, M C::*member, FieldRange range) {
        field(name, member);
        info_.fields.back().range = range;
        return *this;
    }

    // A field whose scene value is parsed by the class itself.
    ClassBuilder& json_field(const char* name, void (T::*parse)(const nlohmann::json&)) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldKind::Json;
        f.parse_json = [parse](Component& c, const nlohmann::json& j) { (static_cast<T&>(c).*parse)(j); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    ClassBuilder& named_calls(std::vector<NamedCall> (T::*list)() const) {
        info_.named_calls = [list](const Component& c) { return (static_cast<const T&>(c).*list)(); };
        return *this;
    }

    ClassBuilder& scene_check(std::vector<SceneProblem> (T::*check)(const LoadedObjects&) const) {
        info_.scene_check = [check](const Component& c, const LoadedObjects& objects) {
            return (static_cast<const T&>(c).*check)(objects);
        };
        return *this;
    }

    ClassBuilder& method(const char* name, void (T::*m)()) {
        info_.methods[name] = {false, [m](Component& c, int) { (static_cast<T&>(c).*m)(); }, m};
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(int)) {
        info_.methods[name] = {true, [m](Component& c, int arg) { (static_cast<T&>(c).*m)(arg); }, m};
        return *this;
    }
    ClassBuilder& method(const char* name, Sequence (T::*m)()) {
        std::string n = name;
        info_.methods[name] = {false,
                               [m, n](Component& c, int) { start_named_sequence(c, (static_cast<T&>(c).*m)(), n); }, m};
        return *this;
    }

private:
    template <class M>
    static FieldKind kind_of(FieldInfo& f) {
        if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
        else if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
        else if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
        else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
        else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringList;
        else if constexpr (std::is_same_v<M, Vec2>) return FieldKind::Vec2;
        else if constexpr (std::is_same_v<M, Vec3>) return FieldKind::Vec3;
        else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
        else if constexpr (std::is_same_v<M, AudioClip>) return FieldKind::Clip;
        else if constexpr (std::is_same_v<M, Ref<GameObject>>) return FieldKind::Object;
        else if constexpr (std::is_same_v<M, std::vector<Ref<GameObject>>>) return FieldKind::ObjectList;
        else {
            using Target = typename M::element_type_tag;
            f.assign_component = [](const std::shared_ptr<Component>& c, void* member) {
                auto typed = std::dynamic_pointer_cast<Target>(c);
                if (!typed) return false;
                *static_cast<M*>(member) = Ref<Target>(typed);
                return true;
            };
            f.target_type = Target::class_name;
            return FieldKind::ComponentRef;
        }
    }

    ClassInfo& info_;
};

class Registry {
public:
    static Registry& global();

    // Registers T under its class_name, once; T::reflect lists its members.
    // The list is made when the class is first looked up, so that a run pays
    // only for the classes its scenes use. (Look-ups come from the engine's
    // thread alone.)
    template <class T>
    void add() {
        if (by_type_.count(typeid(T))) return;
        auto entry = std::make_unique<Entry>(Entry{&describe<T>, nullptr});
        by_name_[T::class_name] = entry.get();
        by_type_[typeid(T)] = entry.get();
        entries_.push_back(std::move(entry));
    }

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo& of(std::type_index type) const;

private:
    struct Entry {
        void (*describe)(ClassInfo& info);
        std::unique_ptr<ClassInfo> info;  // made at the first look-up
    };

    template <class T>
    static void describe(ClassInfo& info) {
        info.name = T::class_name;
        info.type = typeid(T);
        info.is_script = T::is_script;
        info.create = [] { return std::make_shared<T>(); };
        ClassBuilder<T> builder(info);
        T::reflect(builder);
    }
    static const ClassInfo& described(Entry& entry);

    std::unordered_map<std::string, Entry*> by_name_;
    std::unordered_map<std::type_index, Entry*> by_type_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

// The registered name of one of T's methods: a method the class does not
// list in its reflect() has none, which is a Fault.
template <class T, class M>
const std::string& method_name(M T::*member) {
    if (const std::string* name = Registry::global().of(typeid(T)).name_of(member)) return *name;
    throw Fault(std::string("a method of ") + T::class_name + " is called by name but not registered");
}

template <class T>
T& GameObject::add() {
    return static_cast<T&>(add_component(Registry::global().of(typeid(T))));
}

}  // namespace engine
