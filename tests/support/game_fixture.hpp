#pragma once
// A headless engine with every game script registered, playing either the
// real scene files under assets/ or small scenes written inline in a test.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/platform/headless.hpp"

namespace test {

struct Game {
    // With no platform, one that does nothing (no sound, no browser, no pictures kept).
    explicit Game(std::map<int, std::string> inline_scenes = {}, double fps = 60, engine::Platform* platform = nullptr);

    // Loads a scene at once and fails the test if the file is rejected.
    void load(int index);
    engine::GameObject& find(const std::string& name) const { return engine.find_active(name); }
    engine::GameObject* find_or_null(const std::string& name) const { return engine.find_active_or_null(name); }
    // Press at a world point, hold for `hold` seconds, release.
    void tap(const engine::Vec3& world, double hold = 0.1);
    void tap(const std::string& object_name, double hold = 0.1);
    // World centre of the object's collider (its origin without one).
    engine::Vec3 centre_of(const std::string& object_name) const { return driver.centre_of(object_name); }
    std::vector<std::string> log_lines() const { return engine.events().lines(engine::EventKind::Log); }
    std::vector<std::string> faults() const { return engine.events().lines(engine::EventKind::Fault); }
    std::size_t sounds_of(const std::string& object_name) const;

    engine::Engine engine;
    engine::HeadlessDriver driver;
};

// A minimal inline scene: a main camera plus the given objects (JSON list items).
std::string scene_with(const std::string& objects_json);

}  // namespace test
