// The CPU side of a frame of the figures scene (bench/FiguresWorld.h) in an offscreen GL ES
// context, at 500, 2,000 and 8,000 figures. "Submit" poses the limbs and renders the frame without
// waiting for the picture (the wait between iterations is not timed); "Collect" is the engine's own
// part of it: posing, then gathering, culling and batching every renderer, with no GL call.
#include "bench/AllocationCounter.h"
#include "bench/BenchEngine.h"
#include "bench/FiguresWorld.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SceneRenderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

namespace sf::bench {
namespace {

using figures::FiguresWorld;

void Count(benchmark::State& state, long long allocationsBefore) {
    state.counters["allocs/frame"] = static_cast<double>(allocationCount.load() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
}

void BM_FiguresFrameSubmit(benchmark::State& state) {
    engine.Reset();
    QualitySettings::SetQualityLevel(0);
    OffscreenGlContext context;
    SceneRenderer renderer;
    if (!context.Create(figures::kWidth, figures::kHeight) || !renderer.Initialize()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    FiguresWorld world(static_cast<int>(state.range(0)));
    Scene* scenes[] = {&world.scene};
    int frame = 0;
    for (; frame < 3; ++frame) { // shader variants, first uploads, grown batches
        world.Pose(frame);
        renderer.Render(scenes, figures::kWidth, figures::kHeight, nullptr);
    }
    glFinish();
    const long long before = allocationCount.load();
    for (auto _ : state) {
        world.Pose(frame++);
        renderer.Render(scenes, figures::kWidth, figures::kHeight, nullptr);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    Count(state, before);
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}

// Named and kept out of line so an instruction count can be taken of it alone.
[[gnu::noinline]] void CollectFrame(FiguresWorld& world, DrawBatcher& batcher, int frame) {
    world.Pose(frame);
    const RenderRegistry& registry = *world.scene.FindSystem<RenderRegistry>();
    const Camera& camera = *registry.cameraList().front();
    const Frustum frustum(camera.viewProjectionMatrix());
    batcher.Begin(&frustum, camera.transform().position());
    for (const Renderer* r : registry.rendererList())
        r->CollectDraws(batcher);
    batcher.End();
}

void BM_FiguresFrameCollect(benchmark::State& state) {
    engine.Reset();
    FiguresWorld world(static_cast<int>(state.range(0)));
    DrawBatcher batcher;
    int frame = 0;
    CollectFrame(world, batcher, frame++); // the first frame grows the batches
    const long long before = allocationCount.load();
    for (auto _ : state) {
        CollectFrame(world, batcher, frame++);
        benchmark::DoNotOptimize(batcher.drawCount());
    }
    Count(state, before);
    state.counters["instances"] = static_cast<double>(batcher.instanceCount());
}

BENCHMARK(BM_FiguresFrameSubmit)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiguresFrameCollect)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
