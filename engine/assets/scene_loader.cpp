#include "engine/assets/scene_loader.hpp"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/media/particles.hpp"
#include "engine/media/sprite.hpp"
#include "engine/script/reflection.hpp"

namespace engine {

using nlohmann::json;

// Builds objects from a parsed scene document; friend of GameObject.
class SceneBuilder {
public:
    SceneBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    std::vector<std::shared_ptr<GameObject>> build(const json& doc) {
        if (!doc.is_object()) fail("", "the document must be an object with an \"objects\" list");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") fail("/" + it.key(), "unknown key");
        if (!doc.contains("objects") || !doc["objects"].is_array()) fail("/objects", "missing list of objects");
        const json& list = doc["objects"];
        for (std::size_t i = 0; i < list.size(); ++i) build_object(list[i], "/objects/" + std::to_string(i), nullptr);
        for (auto& fixup : fixups_) fixup();
        return objects_;
    }

private:
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        throw SceneError(file_ + ": at " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }

    float number(const json& j, const std::string& ptr) const {
        if (!j.is_number()) fail(ptr, "expected a number, got " + std::string(j.type_name()));
        return j.get<float>();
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

    const std::string& text(const json& j, const std::string& ptr) const {
        if (!j.is_string()) fail(ptr, "expected a string, got " + std::string(j.type_name()));
        return j.get_ref<const std::string&>();
    }

    void check_asset(const std::string& name, const std::string& ptr) const {
        if (name.empty()) return;
        if (name.find("..") != std::string::npos || (!name.empty() && name[0] == '/'))
            fail(ptr, "asset path \"" + name + "\" must stay inside the assets folder");
        if (!std::filesystem::exists(engine_.config().assets / name)) fail(ptr, "missing asset file \"" + name + "\"");
    }

    void build_object(const json& j, const std::string& ptr, GameObject* parent) {
        if (!j.is_object()) fail(ptr, "expected an object");
        static const char* keys[] = {"name", "id", "active", "position", "rotation", "scale", "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys))
                fail(ptr + "/" + it.key(), "unknown key");
        if (!j.contains("name")) fail(ptr, "object without a \"name\"");
        auto object = std::make_shared<GameObject>(engine_, text(j["name"], ptr + "/name"));
        GameObject& o = *object;
        objects_.push_back(object);
        if (parent) {
            o.parent_ = parent;
            parent->children_.push_back(&o);
        }
        const std::string path = o.path();
        if (!by_path_.emplace(path, &o).second) ambiguous_paths_.insert({path, true});
        if (j.contains("id")) {
            const std::string& id = text(j["id"], ptr + "/id");
            if (!by_id_.emplace(id, &o).second) fail(ptr + "/id", "duplicate id \"" + id + "\"");
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(ptr + "/active", "expected true or false");
            o.active_ = j["active"].get<bool>();
        }
        if (j.contains("position")) o.local_position_ = vec3(j["position"], ptr + "/position");
        if (j.contains("rotation")) o.local_rotation_ = vec3(j["rotation"], ptr + "/rotation");
        if (j.contains("scale")) o.local_scale_ = vec3(j["scale"], ptr + "/scale");
        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) fail(ptr + "/components", "expected a list");
            for (std::size_t i = 0; i < cs.size(); ++i)
                build_component(o, cs[i], ptr + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) fail(ptr + "/children", "expected a list");
            for (std::size_t i = 0; i < ch.size(); ++i) build_object(ch[i], ptr + "/children/" + std::to_string(i), &o);
        }
    }

    void build_component(GameObject& o, const json& j, const std::string& ptr) {
        if (!j.is_object() || !j.contains("type")) fail(ptr, "a component needs a \"type\"");
        const std::string& type = text(j["type"], ptr + "/type");
        const ClassInfo* info = Registry::global().find(type);
        if (!info) fail(ptr + "/type", "unknown component type \"" + type + "\"");
        auto component = info->create();
        Component& c = *component;
        o.attach(std::move(component), *info);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string field_ptr = ptr + "/" + it.key();
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it->is_boolean()) fail(field_ptr, "expected true or false");
                c.enabled_ = it->get<bool>();
                continue;
            }
            const FieldInfo* f = info->find_field(it.key());
            if (!f) fail(field_ptr, "unknown field \"" + it.key() + "\" of " + type);
            set_field(c, *f, *it, field_ptr);
        }
        if (auto* sprite = dynamic_cast<Sprite*>(&c)) {
            check_asset(sprite->image, ptr + "/image");
            for (std::size_t i = 0; i < sprite->frames.size(); ++i)
                check_asset(sprite->frames[i].image, ptr + "/frames/" + std::to_string(i));
        }
        if (auto* particles = dynamic_cast<ParticleEffect*>(&c))
            for (std::size_t i = 0; i < particles->images.size(); ++i)
                check_asset(particles->images[i], ptr + "/images/" + std::to_string(i));
    }

    GameObject* resolve(const std::string& ref, const std::string& ptr) const {
        if (auto it = by_id_.find(ref); it != by_id_.end()) return it->second;
        if (ambiguous_paths_.count(ref)) fail(ptr, "several objects have the path \"" + ref + "\"; give one an id");
        if (auto it = by_path_.find(ref); it != by_path_.end()) return it->second;
        fail(ptr, "reference to an object that does not exist: \"" + ref + "\"");
    }

    void set_field(Component& c, const FieldInfo& f, const json& j, const std::string& ptr) {
        void* member = f.address ? f.address(c) : nullptr;
        switch (f.kind) {
            case FieldKind::Float: *static_cast<float*>(member) = number(j, ptr); break;
            case FieldKind::Int:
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
                static_cast<AudioClip*>(member)->name = name;
                break;
            }
            case FieldKind::Object: {
                const std::string ref = text(j, ptr);
                auto* target = static_cast<Ref<GameObject>*>(member);
                fixups_.push_back([this, ref, ptr, target] { *target = Ref<GameObject>(share(resolve(ref, ptr))); });
                break;
            }
            case FieldKind::ObjectList: {
                if (!j.is_array()) fail(ptr, "expected a list of object references");
                auto* list = static_cast<std::vector<Ref<GameObject>>*>(member);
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
                const FieldInfo* field = &f;
                fixups_.push_back([this, ref, ptr, member, field] {
                    GameObject* target = resolve(ref, ptr);
                    for (auto& comp : target->components_)
                        if (field->assign_component(comp, member)) return;
                    fail(ptr, "object \"" + ref + "\" has no " + field->target_type);
                });
                break;
            }
            case FieldKind::Json:
                try {
                    f.parse_json(c, j);
                } catch (const std::exception& e) {
                    fail(ptr, e.what());
                }
                break;
        }
    }

    std::shared_ptr<GameObject> share(GameObject* o) const { return o->shared_from_this(); }

    Engine& engine_;
    std::string file_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::map<std::string, GameObject*> by_id_, by_path_;
    std::map<std::string, bool> ambiguous_paths_;
    std::vector<std::function<void()>> fixups_;
};

std::vector<std::shared_ptr<GameObject>> load_scene_text(Engine& engine, const std::string& text,
                                                         const std::string& file_label) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, or a number out of range
        throw SceneError(file_label + ": not valid JSON: " + e.what());
    }
    return SceneBuilder(engine, file_label).build(doc);
}

std::vector<std::shared_ptr<GameObject>> load_scene_file(Engine& engine, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path.string() + ": cannot open the scene file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return load_scene_text(engine, buffer.str(), path.string());
}

}  // namespace engine
