/*
 * Answers look-ups of component classes by name or C++ type, and of their fields and methods by
 * name. Both class look-ups pass through described(), which fills in a ClassInfo the first time
 * and returns the same one after that.
 */
#include "engine/script/reflection.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

const FieldInfo* ClassInfo::find_field(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::find_method(const std::string& method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
}

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

const ClassInfo& Registry::described(Entry& entry) {
    if (!entry.info) {
        entry.info = std::make_unique<ClassInfo>();
        entry.describe(*entry.info);
    }
    return *entry.info;
}

const ClassInfo* Registry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : &described(*it->second);
}

const ClassInfo& Registry::of(std::type_index type) const {
    auto it = by_type_.find(type);
    if (it == by_type_.end()) {
        // An unknown name gives null in find(), but here the type comes from compiled code, so a
        // miss ends the program.
        std::fprintf(stderr, "component class %s is not registered: did you call register_engine_components()"
                             " and register_game_scripts()?\n", type.name());
        std::abort();
    }
    return described(*it->second);
}

}  // namespace engine
