// One engine frame of a busy stage: 500 objects (some scripted), 200 running
// tweens and 50 trigger zones with things moving through them; and one of a
// stage full of keyframe animations, each moving, turning and fading parts
// two levels below its object.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/components.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/script/script.hpp"

namespace {

class Wanderer : public engine::Script {
public:
    static constexpr const char* class_name = "BenchWanderer";
    static void reflect(engine::ClassBuilder<Wanderer>&) {}
    void update() override {
        auto p = game_object().local_position();
        p.x += 0.001f;
        if (p.x > 5) p.x = -5;
        game_object().set_local_position(p);
    }
};

void build_busy_stage(engine::Engine& e) {
    auto& camera = e.create_object("Main Camera");
    camera.set_local_position({0, 0, -10});
    camera.add<engine::Camera>();
    // Zones start 0.2 apart in x, from -5 to 4.8, and cycle through five rows in y, from -2 to 2,
    // so they lie across the area where the things below start.
    for (int i = 0; i < 50; ++i) {
        auto& zone = e.create_object("zone" + std::to_string(i));
        zone.set_local_position({-5.0f + 0.2f * float(i), float(i % 5) - 2, 0});
        auto& box = zone.add<engine::BoxCollider>();
        box.is_trigger = true;
        box.size = {0.3f, 0.3f, 4};
    }
    // With the camera and the 50 zones, these 449 make up 500 objects. They start at x from -5 to
    // 4.5 and y from -3 to 2.
    for (int i = 0; i < 449; ++i) {
        auto& o = e.create_object("thing" + std::to_string(i));
        o.set_local_position({float(i % 20) * 0.5f - 5, float(i % 6) - 3, 0});
        // The three loads overlap: things 0 to 59 collide, move and turn, 60 to 99 move and turn,
        // 100 to 199 just turn, and the rest are idle.
        if (i < 60) o.add<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        if (i < 100) o.add<Wanderer>();
        if (i < 200)
            engine::tween::rotate_to(o, {{"z", -1080.0}, {"loopType", "loop"}, {"speed", 45.0}, {"easeType", "linear"}});
    }
}

void BM_BusyStageFrame(benchmark::State& state) {
    engine::register_engine_components();
    engine::Registry::global().add<Wanderer>();
    engine::Engine e;
    build_busy_stage(e);
    // Ten frames run untimed first, so that work done just once at the start does not weigh on the
    // measured frames.
    for (int i = 0; i < 10; ++i) e.step(1.0 / 60);
    for (auto _ : state) e.step(1.0 / 60);
    state.counters["tweens"] = double(e.tweens().running());
    state.counters["objects"] = double(e.objects().size());
}
BENCHMARK(BM_BusyStageFrame)->Unit(benchmark::kMicrosecond);

// 150 looping animations of four tracks each, on parts of "arm/hand" below
// their objects, loaded from a scene file like the stages' own.
std::string animated_stage() {
    // Each track ends at 2 on the value it has at 0, and the animation's length is 2, so a loop
    // joins up without a jump.
    const std::string tracks =
        R"([{"target": "arm", "property": "rotation.z", "keys": [[0, 0], [1, 90], [2, 0]]},)"
        R"( {"target": "arm/hand", "property": "position.x", "keys": [[0, 0], [0.5, 1], [1.5, -1], [2, 0]]},)"
        R"( {"target": "arm/hand", "property": "tint.a", "keys": [[0, 1], [1, 0.2], [2, 1]]},)"
        R"( {"target": "arm/hand", "property": "scale", "keys": [[0, 1], [1, 1.2], [2, 1]]}])";
    std::string objects = R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
    // A puppet is three objects deep (puppet, arm, hand), so 150 of them and the camera make 451
    // objects.
    for (int i = 0; i < 150; ++i)
        objects += R"(, {"name": "puppet)" + std::to_string(i) +
                   R"(", "components": [{"type": "Animation", "length": 2, "loop": true, "tracks": )" + tracks +
                   R"(}], "children": [{"name": "arm", "children": [{"name": "hand", "components": [{"type": "Sprite"}]}]}]})";
    return R"({"objects": [)" + objects + "]}";
}

void BM_AnimatedStageFrame(benchmark::State& state) {
    engine::register_engine_components();
    engine::EngineConfig config;
    config.inline_scenes[0] = animated_stage();
    engine::Engine e(config);
    // A scene that fails to load ends the run with the loader's message, instead of timing frames
    // of a stage that is not there.
    if (auto error = e.load_scene_now(0)) {
        state.SkipWithError(error->c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) e.step(1.0 / 60);
    for (auto _ : state) e.step(1.0 / 60);
    state.counters["objects"] = double(e.objects().size());
}
BENCHMARK(BM_AnimatedStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
