/*
 * Turns scene JSON into a list of linked GameObjects, or throws a SceneError that names the file
 * and, once the text has parsed, the place in it. Text passes the size and binary checks, then the
 * bounded parser, then SceneBuilder. The builder works in passes that depend on each other: it
 * checks all numbers, builds the object tree while queueing references as fixups, runs the fixups,
 * and last runs the checks that look across objects. Its maps and lists fill up during a build, so
 * one builder serves one document.
 */
#include "engine/assets/scene_loader.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_file.hpp"
#include "engine/assets/bounded_json.hpp"
#include "engine/assets/text_file.hpp"
#include "engine/engine.hpp"
#include "engine/media/particles.hpp"
#include "engine/media/sprite.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

using nlohmann::json;

namespace {

// A key as a step of a JSON pointer ("~" and "/" escaped), cut short when a
// file has a silly long one.
std::string pointer_step(const std::string& key) {
    // The key "a/b" becomes the step "/a~1b"; unescaped, it would read as two steps. The cut to 60
    // comes after escaping, so it applies to the escaped text.
    std::string step;
    for (char c : key) {
        if (c == '~') step += "~0";
        else if (c == '/') step += "~1";
        else step += c;
    }
    std::string pointer(1, '/');
    pointer += excerpt_for_message(step, 60);
    return pointer;
}

std::string quoted(const std::string& text) { return quote_for_message(text, 60); }

// What number_out_of_range found. The pointer starts empty at the number itself and grows from the
// inside out as the search returns.
struct OutOfRange {
    std::string pointer;  // from the value searched
    double value;
};

// The first number beyond the general bound, wherever it is in j; the
// pointer to it is made only for that one.
std::optional<OutOfRange> number_out_of_range(const json& j) {
    // Searches depth first and stops at the first hit. It recurses once per level of nesting, so
    // it relies on the parser having bounded the depth.
    if (j.is_number()) {
        const double value = j.get<double>();
        if (value >= -SceneLimits::number && value <= SceneLimits::number) return std::nullopt;
        return OutOfRange{"", value};
    }
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto out = number_out_of_range(j[i])) {
                // Each level puts its own step in front. A bad third number of "position" comes
                // back as "", becomes "/2" here and "/position/2" in the object branch below.
                out->pointer.insert(0, "/" + std::to_string(i));
                return out;
            }
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (auto out = number_out_of_range(it.value())) {
                out->pointer.insert(0, pointer_step(it.key()));
                return out;
            }
    }
    return std::nullopt;
}

// The JSON writer gives a whole double a trailing ".0", which is dropped for messages: 5 reads "5"
// and not "5.0", while 0.5 stays as it is.
std::string number_text(double value) {
    std::string text = json(value).dump();
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

}  // namespace

// Builds objects from a parsed scene document; friend of GameObject.
class SceneBuilder {
public:
    SceneBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    std::vector<std::shared_ptr<GameObject>> build(const json& doc) {
        if (!doc.is_object()) fail("", "the document must be an object with an \"objects\" list");
        // Unknown keys are refused here, in objects and in components, so that a misspelt key is
        // reported instead of being silently ignored.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") fail(pointer_step(it.key()), "unknown key");
        if (!doc.contains("objects") || !doc["objects"].is_array()) fail("/objects", "missing list of objects");
        // Must come before any object is built: number() narrows to float without a check of its
        // own.
        check_numbers(doc);
        const json& list = doc["objects"];
        for (std::size_t i = 0; i < list.size(); ++i) build_object(list[i], "/objects/" + std::to_string(i), nullptr, 1);
        // References are resolved when the whole tree stands, so an object may refer to one that
        // comes later in the file.
        for (auto& fixup : fixups_) fixup();
        // Both checks need the fixups done: a call's target is itself a reference, and would still
        // look unset before them.
        for (const auto& [component, ptr] : component_places_)
            if (component->class_info().named_calls) check_named_calls(*component, ptr);
        for (const auto& [component, ptr] : component_places_)
            if (component->class_info().scene_check) check_scene_data(*component);
        return objects_;
    }

private:
    // Callers rely on this not returning: they go on to use the value they tested, and resolve()
    // ends in a call to it without returning anything. An empty pointer, the document itself, is
    // shown as "/".
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        throw SceneError(file_ + ": at " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }

    float number(const json& j, const std::string& ptr) const {
        if (!j.is_number()) fail(ptr, "expected a number, got " + std::string(j.type_name()));
        return j.get<float>();
    }

    // Every number of the file, wherever it is, stays within the general
    // bound, so that no field (nor a class's own parser) meets a value that
    // overflows a float or takes forever. Nesting is bounded by the parser.
    void check_numbers(const json& doc) const {
        if (const auto out = number_out_of_range(doc))
            fail(out->pointer, "the number " + number_text(out->value) + " is out of range (-" +
                                   number_text(SceneLimits::number) + " to " + number_text(SceneLimits::number) + ")");
    }

    // Both ends of the range are allowed. For a list each item is tested by itself: with a range
    // of 0 to 1, [0.5, 2] fails at "/1" of the field. Lists inside the list are not entered.
    void check_range(const FieldInfo& f, const json& j, const std::string& ptr) const {
        if (!f.range) return;
        const auto check_one = [&](const json& value, const std::string& at) {
            if (!value.is_number()) return;  // the field's own reading says what is wrong
            const double v = value.get<double>();
            if (v < f.range->least || v > f.range->most)
                fail(at, f.name + " must be from " + number_text(f.range->least) + " to " + number_text(f.range->most) +
                             ", got " + number_text(v));
        };
        if (j.is_array())
            for (std::size_t i = 0; i < j.size(); ++i) check_one(j[i], ptr + "/" + std::to_string(i));
        else
            check_one(j, ptr);
    }

    Vec3 vec3(const json& j, const std::string& ptr) const {
        if (!j.is_array() || j.size() != 3) fail(ptr, "expected [x, y, z]");
        return {number(j[0], ptr + "/0"), number(j[1], ptr + "/1"), number(j[2], ptr + "/2")};
    }

    Vec2 vec2(const json& j, const std::string& ptr) const {
        if (!j.is_array() || j.size() != 2) fail(ptr, "expected [x, y]");
        return {number(j[0], ptr + "/0"), number(j[1], ptr + "/1")};
    }

    Color color(const json& j, const std::string& ptr) const {
        if (!j.is_array() || j.size() != 4) fail(ptr, "expected [r, g, b, a]");
        return {number(j[0], ptr + "/0"), number(j[1], ptr + "/1"), number(j[2], ptr + "/2"), number(j[3], ptr + "/3")};
    }

    // Returns a reference into the parsed document, not a copy, so it holds only as long as the
    // document does. The fixups keep their own copies of the strings they need.
    const std::string& text(const json& j, const std::string& ptr) const {
        if (!j.is_string()) fail(ptr, "expected a string, got " + std::string(j.type_name()));
        return j.get_ref<const std::string&>();
    }

    // An empty name means no asset and passes. Names are remembered only once found, as a failure
    // ends the load.
    void check_asset(const std::string& name, const std::string& ptr) {
        if (name.empty() || assets_found_.contains(name)) return;
        // The search for ".." is plain text, not by path component, so a name such as "a..b.png"
        // is refused too.
        if (name.find("..") != std::string::npos || (!name.empty() && name[0] == '/'))
            fail(ptr, "asset path " + quoted(name) + " must stay inside the assets folder");
        std::error_code error;
        // Goes through asset_file, so a .wav that ships as .ogg counts as present. An error while
        // looking counts as missing.
        if (!std::filesystem::exists(asset_file(engine_.config().assets, name), error)) fail(ptr, "missing asset file " + quoted(name));
        assets_found_.insert(name);
    }

    // Builds one object, then its components, then its children by recursion. Roots have depth 1.
    // The object joins objects_ before its children are built, so parents come before their
    // children in the result.
    void build_object(const json& j, const std::string& ptr, GameObject* parent, int depth) {
        if (!j.is_object()) fail(ptr, "expected an object");
        if (depth > SceneLimits::object_depth)
            fail(ptr, "objects are nested more than " + std::to_string(SceneLimits::object_depth) + " deep");
        // Tested before the object is added, so a scene may hold exactly the limit and the next
        // object fails.
        if (objects_.size() >= SceneLimits::objects)
            fail(ptr, "more than " + std::to_string(SceneLimits::objects) + " objects in one scene");
        static const char* keys[] = {"name",  "id",       "active",     "clock",   "position",
                                     "rotation", "scale", "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys))
                fail(ptr + pointer_step(it.key()), "unknown key");
        if (!j.contains("name")) fail(ptr, "object without a \"name\"");
        auto object = std::make_shared<GameObject>(engine_, text(j["name"], ptr + "/name"));
        GameObject& o = *object;
        // objects_ shares ownership and keeps the object alive during the build; the links between
        // parent and child and the two lookup maps use plain pointers.
        objects_.push_back(object);
        if (parent) {
            o.parent_ = parent;
            parent->children_.push_back(&o);
        }
        // Asked for after the parent is linked, since the path runs through the ancestors' names.
        const std::string path = o.path();
        // Two objects may share a path as long as nothing refers to it. The map keeps the first
        // one, and the mark lets resolve() refuse the path instead of quietly picking that one.
        if (!by_path_.emplace(path, &o).second) ambiguous_paths_.insert({path, true});
        if (j.contains("id")) {
            const std::string& id = text(j["id"], ptr + "/id");
            // Unlike a path, an id must be unique even if no reference uses it, because resolve()
            // takes the first match by id without a further test.
            if (!by_id_.emplace(id, &o).second) fail(ptr + "/id", "duplicate id " + quoted(id));
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(ptr + "/active", "expected true or false");
            o.active_ = j["active"].get<bool>();
        }
        if (j.contains("clock")) {
            if (parent) fail(ptr + "/clock", "only a root object names a clock; its children run on it");
            const auto clock = clock_by_name(text(j["clock"], ptr + "/clock"));
            if (!clock) fail(ptr + "/clock", "expected \"stage\" or \"ui\"");
            o.clock_ = *clock;
        }
        // Keys left out of the file keep the values that a new GameObject starts with.
        if (j.contains("position")) o.local_position_ = vec3(j["position"], ptr + "/position");
        if (j.contains("rotation")) o.local_rotation_ = vec3(j["rotation"], ptr + "/rotation");
        if (j.contains("scale")) o.local_scale_ = vec3(j["scale"], ptr + "/scale");
        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) fail(ptr + "/components", "expected a list");
            if (cs.size() > SceneLimits::components)
                fail(ptr + "/components", "more than " + std::to_string(SceneLimits::components) + " components on one object");
            for (std::size_t i = 0; i < cs.size(); ++i)
                build_component(o, cs[i], ptr + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) fail(ptr + "/children", "expected a list");
            for (std::size_t i = 0; i < ch.size(); ++i)
                build_object(ch[i], ptr + "/children/" + std::to_string(i), &o, depth + 1);
        }
    }

    // Creates a component by its registered type name, attaches it, then fills its fields. Fields
    // the file leaves out keep what create() gave them.
    void build_component(GameObject& o, const json& j, const std::string& ptr) {
        if (!j.is_object() || !j.contains("type")) fail(ptr, "a component needs a \"type\"");
        const std::string& type = text(j["type"], ptr + "/type");
        const ClassInfo* info = Registry::global().find(type);
        if (!info) fail(ptr + "/type", "unknown component type " + quoted(type));
        auto component = info->create();
        Component& c = *component;
        // The address is noted before the move on the next line empties the local pointer. From
        // then on the object holds the component, and c refers to it there.
        component_places_.emplace_back(component.get(), ptr);
        o.attach(std::move(component), *info);
        // nlohmann::json keeps the keys of an object sorted, so fields are set in alphabetical
        // order and not in the file's. A class's own parser cannot count on a field written above
        // it having been set.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string field_ptr = ptr + pointer_step(it.key());
            // "type" and "enabled" are handled before the lookup of fields, so a class's own field
            // of either name could not be set from a scene.
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it->is_boolean()) fail(field_ptr, "expected true or false");
                c.enabled_ = it->get<bool>();
                continue;
            }
            const FieldInfo* f = info->find_field(it.key());
            if (!f) fail(field_ptr, "unknown field " + quoted(it.key()) + " of " + type);
            // The range comes first, while the value is still JSON. A value of the wrong type
            // passes it and is refused by set_field.
            check_range(*f, *it, field_ptr);
            set_field(c, *f, *it, field_ptr);
        }
        // Clip fields check their asset in set_field; the images of these two classes are checked
        // here, when all the fields are filled in. The casts match derived classes as well.
        if (auto* sprite = dynamic_cast<Sprite*>(&c)) {
            check_asset(sprite->image, ptr + "/image");
            for (std::size_t i = 0; i < sprite->frames.size(); ++i)
                check_asset(sprite->frames[i].image, ptr + "/frames/" + std::to_string(i));
        }
        if (auto* particles = dynamic_cast<ParticleEffect*>(&c))
            for (std::size_t i = 0; i < particles->images.size(); ++i)
                check_asset(particles->images[i], ptr + "/images/" + std::to_string(i));
    }

    // An id wins over a path, so a text that is one object's id and another's path means the
    // first. The ambiguity test must stand before the lookup by path, which would otherwise return
    // the first of the objects sharing it.
    GameObject* resolve(const std::string& ref, const std::string& ptr) const {
        if (auto it = by_id_.find(ref); it != by_id_.end()) return it->second;
        if (ambiguous_paths_.count(ref)) fail(ptr, "several objects have the path " + quoted(ref) + "; give one an id");
        if (auto it = by_path_.find(ref); it != by_path_.end()) return it->second;
        fail(ptr, "reference to an object that does not exist: " + quoted(ref));
    }

    // A method named in a field must be answered where it will be sent: a
    // misspelt button message would otherwise leave a stage that cannot be
    // finished, with only a log line in play to say why.
    void check_named_calls(const Component& c, const std::string& ptr) const {
        for (const NamedCall& call : c.class_info().named_calls(c)) {
            // An empty method name means that nothing is to be called, so it needs no target
            // either.
            if (call.method.empty()) continue;
            const std::string at = ptr + "/" + call.field;
            const std::string what = c.type_name() + " calls " + quoted(call.method);
            if (!call.target) fail(at, what + " but its " + call.target_field + " is not set");
            const bool answered = std::any_of(call.target->components_.begin(), call.target->components_.end(),
                                              [&](const std::shared_ptr<Component>& target) {
                                                  // The name and the kind of argument must both match:
                                                  // a call with a number is not answered by a method
                                                  // that takes none, nor the other way round. One
                                                  // matching component on the target is enough.
                                                  const MethodInfo* m = target->class_info().find_method(call.method);
                                                  return m && m->takes_int == call.with_int;
                                              });
            if (!answered)
                fail(at, what + (call.with_int ? " with a number" : "") + " on " + quoted(call.target->name()) +
                             ", which has no component with that method" +
                             (call.with_int ? " taking a number" : ""));
        }
    }

    // Data that must agree with other objects of the scene, checked by the
    // component's own class once every reference is resolved.
    void check_scene_data(const Component& c) const {
        const std::vector<SceneProblem> problems = c.class_info().scene_check(c, objects_);
        if (problems.empty()) return;
        // Only the first problem is reported. It may lie in another component than the one
        // checked, and the message then points there.
        const SceneProblem& first = problems.front();
        const Component& at = first.component ? *first.component : c;
        const auto place = std::find_if(component_places_.begin(), component_places_.end(),
                                        [&](const auto& entry) { return entry.first == &at; });
        // A component without a recorded place leaves the pointer empty, so the message names at
        // most the field.
        const std::string ptr = place == component_places_.end() ? "" : place->second;
        fail(first.field.empty() ? ptr : ptr + pointer_step(first.field), first.what);
    }

    // Writes one JSON value into the member that f describes. The casts trust f.kind to match the
    // member's real type, and each kind but Json needs an address, since it writes through member
    // or keeps it for a fixup.
    void set_field(Component& c, const FieldInfo& f, const json& j, const std::string& ptr) {
        void* member = f.address ? f.address(c) : nullptr;
        switch (f.kind) {
            case FieldKind::Float: *static_cast<float*>(member) = number(j, ptr); break;
            case FieldKind::Int:
                // The test is on how the number is written: 3 is accepted, 3.0 is a floating-point
                // value to the parser and is refused.
                if (!j.is_number_integer()) fail(ptr, "expected a whole number");
                *static_cast<int*>(member) = j.get<int>();
                break;
            case FieldKind::Bool:
                if (!j.is_boolean()) fail(ptr, "expected true or false");
                *static_cast<bool*>(member) = j.get<bool>();
                break;
            case FieldKind::String: *static_cast<std::string*>(member) = text(j, ptr); break;
            case FieldKind::StringList: {
                if (!j.is_array()) fail(ptr, "expected a list of strings");
                auto* list = static_cast<std::vector<std::string>*>(member);
                // The file's list replaces whatever the component's defaults held; it does not add
                // to them.
                list->clear();
                for (std::size_t i = 0; i < j.size(); ++i) list->push_back(text(j[i], ptr + "/" + std::to_string(i)));
                break;
            }
            case FieldKind::Vec2: *static_cast<Vec2*>(member) = vec2(j, ptr); break;
            case FieldKind::Vec3: *static_cast<Vec3*>(member) = vec3(j, ptr); break;
            case FieldKind::Color: *static_cast<Color*>(member) = color(j, ptr); break;
            case FieldKind::Clip: {
                const std::string& name = text(j, ptr);
                check_asset(name, ptr);
                // The clip keeps the name from the scene, even where check_asset found the .ogg in
                // its place.
                static_cast<AudioClip*>(member)->name = name;
                break;
            }
            case FieldKind::Object: {
                // Copied, because the lambda outlives this call. The pointer to the member stays
                // good until the fixups run, since the component stays attached to its object.
                const std::string ref = text(j, ptr);
                auto* target = static_cast<Ref<GameObject>*>(member);
                fixups_.push_back([this, ref, ptr, target] { *target = Ref<GameObject>(share(resolve(ref, ptr))); });
                break;
            }
            case FieldKind::ObjectList: {
                if (!j.is_array()) fail(ptr, "expected a list of object references");
                auto* list = static_cast<std::vector<Ref<GameObject>>*>(member);
                // Given its full size now, with empty references, so that each fixup can fill its
                // own index and the order of the file is kept. The fixups hold the list and an
                // index, so the list must not shrink before they run.
                list->assign(j.size(), {});
                for (std::size_t i = 0; i < j.size(); ++i) {
                    const std::string item_ptr = ptr + "/" + std::to_string(i);
                    const std::string ref = text(j[i], item_ptr);
                    fixups_.push_back([this, ref, item_ptr, list, i] {
                        (*list)[i] = Ref<GameObject>(share(resolve(ref, item_ptr)));
                    });
                }
                break;
            }
            case FieldKind::ComponentRef: {
                const std::string ref = text(j, ptr);
                // The fixup keeps this pointer, so the FieldInfo must outlive the build; it comes
                // from the registered ClassInfo, not from a local.
                const FieldInfo* field = &f;
                fixups_.push_back([this, ref, ptr, member, field] {
                    GameObject* target = resolve(ref, ptr);
                    // Components are tried in their order on the object and the first that fits is
                    // taken, so with two of the wanted type the reference goes to the earlier one.
                    for (auto& comp : target->components_)
                        if (field->assign_component(comp, member)) return;
                    fail(ptr, "object " + quoted(ref) + " has no " + field->target_type);
                });
                break;
            }
            case FieldKind::Json:
                // The class reads the value itself and may throw any standard exception; it is
                // turned into a SceneError that carries the place in the file.
                try {
                    f.parse_json(c, j);
                } catch (const std::exception& e) {
                    fail(ptr, e.what());
                }
                break;
        }
    }

    // Works because build_object makes each object with make_shared; shared_from_this throws for
    // an object that no shared_ptr owns.
    std::shared_ptr<GameObject> share(GameObject* o) const { return o->shared_from_this(); }

    Engine& engine_;
    std::string file_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    // Filled as objects are built and read by the fixups. Entries point into objects owned by
    // objects_.
    std::map<std::string, GameObject*> by_id_, by_path_;
    // Used as a set: a path being present is what counts, and the value is not read.
    std::map<std::string, bool> ambiguous_paths_;
    std::set<std::string> assets_found_;  // each asset the file names is looked for once
    // Each one captures this builder, so they run inside build() and must not be kept beyond it.
    std::vector<std::function<void()>> fixups_;
    // Every component with its place in the file, in file order.
    std::vector<std::pair<const Component*, std::string>> component_places_;
};

namespace {

// Text already known to be within the size limit and to be UTF-8.
std::vector<std::shared_ptr<GameObject>> build_from_text(Engine& engine, const std::string& text,
                                                         const std::string& file_label) {
    // The parsed document stays in this local until build() returns, as the builder works on
    // references into it.
    auto parsed = parse_bounded_json(text, SceneLimits::json_depth);
    if (const auto* problem = std::get_if<std::string>(&parsed)) throw SceneError(file_label + ": " + *problem);
    return SceneBuilder(engine, file_label).build(std::get<json>(parsed));
}

}  // namespace

std::vector<std::shared_ptr<GameObject>> load_scene_text(Engine& engine, const std::string& text,
                                                         const std::string& file_label) {
    // The size is tested first, so text over the limit is neither scanned for binary content nor
    // parsed.
    if (text.size() > SceneLimits::file_bytes)
        throw SceneError(file_label + ": the scene file is larger than " + std::to_string(SceneLimits::file_bytes) + " bytes");
    if (auto binary = binary_problem(text)) throw SceneError(file_label + ": the scene file " + *binary);
    return build_from_text(engine, text, file_label);
}

// The reader checks the size and the text as it reads.
std::vector<std::shared_ptr<GameObject>> load_scene_file(Engine& engine, const std::filesystem::path& path) {
    // A file that cannot be read becomes a SceneError like any other fault in the scene, so
    // callers have one type to catch for both.
    const TextRead read = read_text_file(path, SceneLimits::file_bytes);
    if (!read.ok()) throw SceneError(path.string() + ": cannot open the scene file (" + read.problem + ")");
    return build_from_text(engine, read.text, path.string());
}

}  // namespace engine
