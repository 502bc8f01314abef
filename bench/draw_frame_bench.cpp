// A whole frame of the busiest stage at 1280x720: one engine step, the draw
// list, and drawing it with the software renderer (no graphics card). The
// busiest stage is the scene file with the most things to draw after a
// second of play. Reports the median frame time besides the mean. Set
// CHOCO_BENCH_ASSETS to measure another assets folder.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/media/draw_list.hpp"
#include "engine/platform/sdl/offscreen_canvas.hpp"
#include "game/register.hpp"

namespace {

constexpr double frame = 1.0 / 60;

std::filesystem::path assets() {
    const char* other = std::getenv("CHOCO_BENCH_ASSETS");
    return other ? other : CHOCO_ASSETS;
}

std::unique_ptr<engine::Engine> started_scene(int index) {
    game::register_game_scripts();
    engine::EngineConfig config;
    config.assets = assets();
    auto e = std::make_unique<engine::Engine>(config);
    if (e->load_scene_now(index)) return nullptr;
    for (int i = 0; i < 60; ++i) e->step(frame);
    return e;
}

int busiest_scene() {
    int best = -1;
    std::size_t most = 0;
    for (int i = 0; i < 10; ++i)
        if (auto e = started_scene(i)) {
            const std::size_t items = engine::build_draw_list(*e).items.size();
            if (best < 0 || items > most) best = i, most = items;
        }
    return best;
}

void BM_BusiestStageFrame(benchmark::State& state) {
    const int scene = busiest_scene();
    auto e = scene >= 0 ? started_scene(scene) : nullptr;
    if (!e) {
        state.SkipWithError("no scene file loads");
        return;
    }
    engine::sdl::OffscreenCanvas canvas(assets(), CHOCO_FONT);
    canvas.draw(engine::build_draw_list(*e));  // pictures rasterised once, as on the first frame
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        e->step(frame);
        canvas.draw(engine::build_draw_list(*e));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
    state.counters["scene"] = scene;
    state.counters["items"] = double(engine::build_draw_list(*e).items.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_BusiestStageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first frame of a stage: every picture rasterised from its SVG.
void BM_FirstFrameRasterising(benchmark::State& state) {
    const int scene = busiest_scene();
    auto e = scene >= 0 ? started_scene(scene) : nullptr;
    if (!e) {
        state.SkipWithError("no scene file loads");
        return;
    }
    for (auto _ : state) {
        engine::sdl::OffscreenCanvas canvas(assets(), CHOCO_FONT);
        canvas.draw(engine::build_draw_list(*e));
    }
}
BENCHMARK(BM_FirstFrameRasterising)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
