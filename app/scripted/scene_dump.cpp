/*
 * Turns the engine's objects into one JSON value. dump_scene() walks them, object_state()
 * describes each, and components_of() lists the components with their button bindings. Objects and
 * components already marked destroyed but still in the lists are left out. The sprite, text and
 * collider keys appear only on objects that have such a component, so a missing key means there is
 * none.
 */
#include "app/scripted/scene_dump.hpp"

#include "engine/media/sprite.hpp"
#include "engine/physics/collider.hpp"

namespace scripted {

namespace {

// Fields of a button's bindings, read by name so that any component that
// declares them (the game's sprite button) shows them.
void add_button_fields(engine::Component& component, Json& entry) {
    const engine::ClassInfo& info = component.class_info();
    // The kind is checked before the cast because address() gives an untyped pointer: a field of
    // the same name but another type is skipped rather than misread.
    for (const char* name : {"TouchDown", "TouchUp"})
        if (const engine::FieldInfo* f = info.find_field(name); f && f->kind == engine::FieldKind::String)
            entry[name] = *static_cast<const std::string*>(f->address(component));
    if (const engine::FieldInfo* f = info.find_field("ObjectNumber"); f && f->kind == engine::FieldKind::Int)
        entry["ObjectNumber"] = *static_cast<const int*>(f->address(component));
}

Json components_of(const engine::GameObject& object) {
    Json list = Json::array();
    for (const auto& component : object.components()) {
        if (component->destroyed()) continue;
        Json entry = {{"type", component->type_name()}, {"enabled", component->enabled()}};
        add_button_fields(*component, entry);
        list.push_back(std::move(entry));
    }
    return list;
}

Json object_state(const engine::GameObject& object) {
    Json o = Json::object();
    o["path"] = object.path();
    o["name"] = object.name();
    // Inactive objects are listed too, so a reader has to look at this flag before taking an
    // object as in play.
    o["active"] = object.is_live();
    o["position"] = to_json(object.position());
    o["local"] = to_json(object.local_position());
    o["rotation"] = to_json(object.rotation());
    o["scale"] = to_json(object.local_scale());
    if (const auto* sprite = object.try_get<engine::Sprite>()) {
        o["tint"] = to_json(sprite->tint);
        o["sprite"] = sprite->enabled();
        // The sprite's own frame, not the engine frame number that stamps the output line under
        // the same key one level up.
        o["frame"] = sprite->frame;
    }
    if (const auto* text = object.try_get<engine::Text>()) o["text"] = text->text;
    if (const auto* collider = object.try_get<engine::Collider>()) {
        // World bounds, so centre and size can be compared directly with "position" rather than
        // with "local".
        const engine::Bounds bounds = collider->world_bounds();
        o["collider"] = {{"center", to_json(bounds.center())},
                         {"size", to_json(bounds.size())},
                         {"trigger", collider->is_trigger},
                         {"enabled", collider->enabled()}};
    }
    o["components"] = components_of(object);
    return o;
}

}  // namespace

Json dump_scene(const engine::Engine& engine) {
    Json objects = Json::array();
    for (const auto& object : engine.objects())
        if (!object->destroyed()) objects.push_back(object_state(*object));
    return {{"scene", engine.scene_index()}, {"objects", std::move(objects)}};
}

}  // namespace scripted
