#pragma once
// The player-facing settings: a flat set of named values (web addresses,
// volumes, switches) with defaults that a settings file may override.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Settings {
public:
    using Value = std::variant<std::string, double, bool>;

    void set(const std::string& key, Value value) { values_[key] = std::move(value); }
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    double number(const std::string& key, double fallback = 0) const;
    bool flag(const std::string& key, bool fallback = false) const;
    const std::map<std::string, Value>& values() const { return values_; }

    // A setting the player changes in the game (a switch) and expects to
    // find again at the next start: set here, then handed to the keeper
    // (a file, the browser's storage); without a keeper it lasts the run.
    using Keeper = std::function<void(const std::string& key, const Value& value)>;
    void set_keeper(Keeper keeper) { keeper_ = std::move(keeper); }
    void keep(const std::string& key, Value value);

private:
    std::map<std::string, Value> values_;
    Keeper keeper_;
};

}  // namespace engine
