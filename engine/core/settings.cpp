/*
 * Typed lookups in the settings map, where a missing key and a value of another type both give the
 * fallback: nothing is converted, so number() on the text "5" does not return 5.
 */
#include "engine/core/settings.hpp"

namespace engine {

std::string Settings::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

double Settings::number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* d = std::get_if<double>(&it->second)) return *d;
    return fallback;
}

bool Settings::flag(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* b = std::get_if<bool>(&it->second)) return *b;
    return fallback;
}

void Settings::keep(const std::string& key, Value value) {
    values_[key] = value;
    // Called after the map is updated, so a keeper that reads the settings sees the new value.
    if (keeper_) keeper_(key, value);
}

}  // namespace engine
