// A frame of a scene of 5,000 objects with an Update each, and routines waiting in play time.
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace sf::bench {
namespace {

// Times a whole scene frame, a Tick followed by EndFrame, over a grid of rotating objects, with or
// without a looping coroutine on each. BuildScene registers the scene, loads it and warms it up;
// RunFrames then measures and resets. The two benchmarks differ only in the routine flag, so the
// gap between them is what the routines cost.
class Spinner : public Component {
public:
    float speed = 90.0f;
    void Update() override { transform().Rotate(Vec3(0.0f, speed * Time::deltaTime(), 0.0f)); }
};

class Pulser : public Component {
public:
    int pulses = 0;
    void Start() override { StartRoutine(Pulse()); }
    // Loops without end: at 1/60 s a tick, a 0.25 s wait spans about 15 frames, so most frames
    // find the routine still waiting.
    Routine Pulse() {
        for (;;) {
            co_await Wait{0.25f};
            ++pulses;
        }
    }
};

void BuildScene(int objects, bool withRoutines) {
    engine.Reset();
    SceneManager::Register("Bench", [objects, withRoutines](Scene& scene) {
        for (int i = 0; i < objects; ++i) {
            GameObject& o = scene.CreateGameObject("o");
            // Lays the objects 100 to a row: number 250 lands at x 50, z 2.
            o.transform().SetPosition(Vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)));
            o.AddComponent<Spinner>();
            if (withRoutines) o.AddComponent<Pulser>();
        }
    });
    SceneManager::LoadScene("Bench");
    SceneManager::EndFrame();
    for (int i = 0; i < 3; ++i) { // Start hooks and routine frames warm up
        SceneManager::Tick(1.0f / 60.0f);
        SceneManager::EndFrame();
    }
}

void RunFrames(benchmark::State& state, bool withRoutines) {
    BuildScene(static_cast<int>(state.range(0)), withRoutines);
    const long long before = allocationCount.load();
    for (auto _ : state) {
        SceneManager::Tick(1.0f / 60.0f);
        SceneManager::EndFrame();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount.load() - before) / static_cast<double>(state.iterations());
    // Comes after the counter is read, so teardown is not counted as frame allocations.
    SceneManager::Reset();
}

void BM_SceneFrameUpdates(benchmark::State& state) { RunFrames(state, false); }
void BM_SceneFrameUpdatesAndRoutines(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_SceneFrameUpdates)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameUpdatesAndRoutines)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sf::bench

BENCHMARK_MAIN();
