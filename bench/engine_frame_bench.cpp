// One engine frame of a busy stage: 500 objects (some scripted), 200 running
// tweens and 50 trigger zones with things moving through them.
#include <benchmark/benchmark.h>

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
    for (int i = 0; i < 50; ++i) {
        auto& zone = e.create_object("zone" + std::to_string(i));
        zone.set_local_position({-5.0f + 0.2f * float(i), float(i % 5) - 2, 0});
        auto& box = zone.add<engine::BoxCollider>();
        box.is_trigger = true;
        box.size = {0.3f, 0.3f, 4};
    }
    for (int i = 0; i < 449; ++i) {
        auto& o = e.create_object("thing" + std::to_string(i));
        o.set_local_position({float(i % 20) * 0.5f - 5, float(i % 6) - 3, 0});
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
    for (int i = 0; i < 10; ++i) e.step(1.0 / 60);
    for (auto _ : state) e.step(1.0 / 60);
    state.counters["tweens"] = double(e.tweens().running());
    state.counters["objects"] = double(e.objects().size());
}
BENCHMARK(BM_BusyStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
